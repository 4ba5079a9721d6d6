/*
 * Runs a controller's state machine for one entity. Each Advance moves the clock of the current
 * state and, during a blend, of the previous one, fires the clip events passed, looks for a
 * transition, then poses the parts and applies root motion. Binding is lazy: calls that need the
 * controller go through EnsureBound, which rebuilds the arrays indexed by state and parameter when
 * another controller has been assigned. Events and behaviour hooks can call back into the
 * animator, so stateChanges_ and binds_ record that the state or the binding moved on under the
 * running code.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ClipTiming.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Transform.h"

namespace {

// An empty state counts as one second long, so its normalized time equals its seconds: an exit
// time of 0.5 passes after half a second at speed 1.
constexpr float kEmptyStateLength = 1.0f;
// currentStateName returns a reference, so the name given without a controller has to outlive the
// call.
const std::string kNoState;

// Scale takes no part in root motion; both helpers set it to 1 and work on position and Euler
// angles alone.
PoseOffset Difference(const PoseOffset& to, const PoseOffset& from) {
  return {to.position - from.position, to.euler - from.euler, glm::vec3(1.0f)};
}

PoseOffset Sum(const PoseOffset& a, const PoseOffset& b, float times = 1.0f) {
  return {a.position + b.position * times, a.euler + b.euler * times, glm::vec3(1.0f)};
}

}  // namespace

// Clip events reach these operations by name, so an event can call Play in the middle of an
// advance.
void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Operation("Play", &Animator::Play)
      .Operation("SetTrigger", &Animator::SetTrigger)
      .Operation("ResetTrigger", &Animator::ResetTrigger);
}

void Animator::OnEnable() { posePhase_ = Engine::Current().System<AnimationSystem>().Add(*this); }

// The binding and playback are not reset here, so the parameters and the state's time are kept for
// the next enable.
void Animator::OnDisable() { Engine::Current().System<AnimationSystem>().Remove(*this); }

// Const getters bind too, hence the cast. Controllers are compared by pointer: adding states or
// parameters to one already bound does not rebind, and the new entries would have no slot in the
// arrays.
bool Animator::EnsureBound() const {
  if (controller == bound_) return controller != nullptr;
  return const_cast<Animator*>(this)->Bind();
}

// Binding happens once per controller: rest poses are taken then.
bool Animator::Bind() {
  // Set before the null check, so an animator without a controller does not bind again on each
  // call.
  bound_ = controller;
  // Tells two bindings of the same controller apart, which comparing pointers cannot do when a
  // hook swaps the controller away and back.
  ++binds_;
  bindings_.clear();
  behaviours_.clear();
  enterPending_ = false;
  values_.clear();
  floats_.clear();
  blending_ = false;
  current_ = {};
  if (!controller) return false;
  rig_.Reset(entity());
  for (const AnimatorState& state : controller->states) {
    // An empty state still gets a binding, which keeps bindings_ in step with the controller's
    // state indices.
    bindings_.push_back(state.clip ? rig_.Bind(state.clip) : ClipBinding{});
    auto& copies = behaviours_.emplace_back();
    for (const auto& behaviour : state.behaviours) {
      // Looked up by the behaviour's dynamic type; a type with no entry gets no copy, and so no
      // hooks on this animator.
      const StateMachineBehaviourTypes::Entry* type = StateMachineBehaviourTypes::Find(typeid(*behaviour));
      if (type) copies.push_back(type->copy(*behaviour));
    }
  }
  // Both arrays get a slot for each parameter, so one index serves either; the type decides which
  // slot is read. Triggers start unset whatever defaults the file gives.
  for (const AnimatorParameter& p : controller->parameters) {
    values_.push_back(p.type == AnimatorParameterType::Int    ? p.defaultValue
                      : p.type == AnimatorParameterType::Bool ? (p.defaultBool ? 1 : 0)
                                                              : 0);
    floats_.push_back(p.type == AnimatorParameterType::Float ? p.defaultFloat : 0.0f);
  }
  current_.state = controller->defaultStateIndex();
  ++stateChanges_;
  // Binding may happen inside a getter or setter, so the default state's enter hooks are left for
  // Advance to run.
  enterPending_ = true;
  reach_ = rig_.Reach();
  // Forces a pose on the next advance, even for a rig whose views ask for a lower rate.
  posed_ = false;
  return true;
}

bool Animator::StillBound(uint64_t binds) const { return binds == binds_ && controller == bound_; }

// By index and re-checked: a hook may give the animator another controller, whose
// binding replaces the behaviours; the old state's remaining hooks are then skipped.
void Animator::NotifyEnter(int state, uint64_t binds) {
  for (size_t i = 0; StillBound(binds) && i < behaviours_[state].size(); ++i) {
    behaviours_[state][i]->OnStateEnter(*this, bound_->states[state]);
  }
}

void Animator::NotifyExit(int state, uint64_t binds) {
  for (size_t i = 0; StillBound(binds) && i < behaviours_[state].size(); ++i) {
    behaviours_[state][i]->OnStateExit(*this, bound_->states[state]);
  }
}

// Returns -1 for an unknown name or another type, which is logged, and for no controller, which is
// not. Setters then do nothing and getters return 0 or false. Binding first means a valid index
// also has a slot in the value arrays.
int Animator::ParameterIndex(std::string_view parameter, AnimatorParameterType type) const {
  if (!EnsureBound()) return -1;
  const int index = controller->FindParameter(parameter);
  if (index < 0 || controller->parameters[index].type != type) {
    Log::Error("Animator on \"" + entity().name + "\": no " + ParameterTypeName(type) + " parameter \"" +
               std::string(parameter) + "\" in " + controller->path);
    return -1;
  }
  return index;
}

void Animator::SetInteger(std::string_view parameter, int value) {
  if (int i = ParameterIndex(parameter, AnimatorParameterType::Int); i >= 0) values_[i] = value;
}

int Animator::GetInteger(std::string_view parameter) const {
  const int i = ParameterIndex(parameter, AnimatorParameterType::Int);
  return i >= 0 ? values_[i] : 0;
}

void Animator::SetFloat(std::string_view parameter, float value) {
  if (int i = ParameterIndex(parameter, AnimatorParameterType::Float); i >= 0) floats_[i] = value;
}

float Animator::GetFloat(std::string_view parameter) const {
  const int i = ParameterIndex(parameter, AnimatorParameterType::Float);
  return i >= 0 ? floats_[i] : 0.0f;
}

void Animator::SetBool(std::string_view parameter, bool value) {
  if (int i = ParameterIndex(parameter, AnimatorParameterType::Bool); i >= 0) values_[i] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view parameter) const {
  const int i = ParameterIndex(parameter, AnimatorParameterType::Bool);
  return i >= 0 && values_[i] != 0;
}

void Animator::SetTrigger(const std::string& parameter) {
  if (int i = ParameterIndex(parameter, AnimatorParameterType::Trigger); i >= 0) values_[i] = 1;
}

void Animator::ResetTrigger(const std::string& parameter) {
  if (int i = ParameterIndex(parameter, AnimatorParameterType::Trigger); i >= 0) values_[i] = 0;
}

// An unknown state name is logged and leaves playback as it was. Playing the current state
// restarts it, with its exit hooks followed by its enter hooks.
void Animator::Play(const std::string& stateName) {
  if (!EnsureBound()) return;
  const int state = controller->FindState(stateName);
  if (state < 0) {
    Log::Error("Animator on \"" + entity().name + "\": no state \"" + stateName + "\" in " + controller->path);
    return;
  }
  // While the enter hooks of the default state are pending, it has not been entered as far as
  // behaviours know, so its exit hooks are skipped to keep the two paired.
  const bool left = !enterPending_;
  const int leaving = current_.state;
  // A state still fading out has not had its exit hooks yet; they run first, then those of the
  // state being left.
  const int fading = blending_ ? previous_.state : -1;
  enterPending_ = false;
  // Playback is switched before the hooks run, so a hook that asks for the current state sees the
  // new one.
  current_ = {state, 0.0f, 0.0f, true};
  blending_ = false;
  ++stateChanges_;
  const uint64_t binds = binds_;
  if (fading >= 0) NotifyExit(fading, binds);
  if (left) NotifyExit(leaving, binds);
  NotifyEnter(state, binds);
}

bool Animator::IsInState(std::string_view stateName) const { return currentStateName() == stateName; }

const std::string& Animator::currentStateName() const {
  return EnsureBound() ? controller->states[current_.state].name : kNoState;
}

float Animator::ClipLength(int state) const {
  const auto& clip = controller->states[state].clip;
  return clip ? clip->length : kEmptyStateLength;
}

// The state's own `loop` decides the wrap; nothing in the clip is consulted.
WrapMode Animator::StateWrap(int state) const {
  return controller->states[state].loop ? WrapMode::Loop : WrapMode::Once;
}

float Animator::normalizedTime() const { return EnsureBound() ? current_.time / ClipLength(current_.state) : 0.0f; }

// Time is left unwrapped, so lastTime and time bound this frame's stretch even across loops, and
// ExitTimePassed and RootDelta can count passes. A negative state speed holds the clock still.
void Animator::AdvancePlayback(Playback& playback, float step) {
  const AnimatorState& state = controller->states[playback.state];
  // Read before the flag is cleared: on the first advance, events at time 0 are still due.
  const bool fromStart = playback.fresh;
  playback.lastTime = playback.time;
  playback.time += step * std::max(state.speed, 0.0f);
  playback.fresh = false;
  if (!state.clip) return;
  const uint64_t changes = stateChanges_;
  ForEachEventPassed(*state.clip, StateWrap(playback.state), playback.lastTime, playback.time, fromStart,
                     [&](const ClipEvent& event) {
                       InvokeAnimationEvent(entity(), *state.clip, event);
                       // Returning false ends the walk, so the events left over from a state that
                       // was just left do not fire.
                       return changes == stateChanges_ && controller == bound_;
                     });
}

// For a non-looping state this stays true once reached, so the transition can wait for its
// conditions. A loop passes the exit time on one frame of each pass: with 0.75, going from 1.7 to
// 1.8 gives pass 1 and 1.75 > 1.7, which is true; from 1.8 to 1.9 gives 1.75 > 1.8, which is
// false. Conditions not met on that frame wait for the next loop.
bool Animator::ExitTimePassed(const Playback& playback, float exitTime) const {
  const float length = ClipLength(playback.state);
  const float now = playback.time / length;
  if (StateWrap(playback.state) != WrapMode::Loop) return now >= exitTime;
  const float before = playback.fresh ? -1.0f : playback.lastTime / length;
  const float pass = std::floor(now - exitTime);
  return pass >= 0.0f && exitTime + pass > before;
}

bool Animator::Holds(const AnimatorCondition& c) const {
  const int value = values_[c.parameterIndex];
  const bool isFloat = controller->parameters[c.parameterIndex].type == AnimatorParameterType::Float;
  const float number = isFloat ? floats_[c.parameterIndex] : static_cast<float>(value);
  switch (c.mode) {
    case ConditionMode::Trigger:
    case ConditionMode::True: return value != 0;
    case ConditionMode::False: return value == 0;
    case ConditionMode::Equals: return number == c.threshold;
    case ConditionMode::NotEquals: return number != c.threshold;
    case ConditionMode::Greater: return number > c.threshold;
    case ConditionMode::Less: return number < c.threshold;
  }
  return false;
}

// An empty condition list passes, leaving the exit time to decide; Resolve rejects transitions
// that have neither.
bool Animator::Ready(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& c : transition.conditions) {
    if (!Holds(c)) return false;
  }
  return !transition.hasExitTime || ExitTimePassed(current_, transition.exitTime);
}

void Animator::StartTransition(const AnimatorTransition& transition) {
  // Only the transition taken consumes its triggers. They are cleared before the hooks, so a
  // trigger set again by a hook survives.
  for (const AnimatorCondition& c : transition.conditions) {
    if (c.mode == ConditionMode::Trigger) values_[c.parameterIndex] = 0;
  }
  const int leaving = current_.state;
  const int cutShort = blending_ ? previous_.state : -1;
  blending_ = transition.duration > 0.0f;
  // Two playbacks are kept at most. Cutting into a blend makes the current state the previous one,
  // and the state that was fading out loses its share at once.
  if (blending_) {
    previous_ = current_;
    blendElapsed_ = 0.0f;
    blendDuration_ = transition.duration;
  }
  current_ = {transition.toIndex, 0.0f, 0.0f, true};
  ++stateChanges_;
  // Copied now, since a hook that calls Play clears blending_. A state that blends out gets its
  // exit hooks when the blend ends, not here.
  const bool blends = blending_;
  const uint64_t binds = binds_;
  if (cutShort >= 0) NotifyExit(cutShort, binds);
  if (!blends) NotifyExit(leaving, binds);
  NotifyEnter(transition.toIndex, binds);
}

// List order is priority, and one transition at most is taken per call. Returning at once also
// matters because its hooks may replace the controller whose list is being walked.
void Animator::CheckTransitions() {
  for (const AnimatorTransition& t : controller->transitions) {
    // Without the self check, a Bool condition that stays true would restart its target state
    // every frame.
    if (t.fromIndex >= 0 || (t.toIndex == current_.state && !t.canTransitionToSelf)) continue;
    if (Ready(t)) return StartTransition(t);
  }
  if (blending_) return;
  for (const AnimatorTransition& t : controller->transitions) {
    if (t.fromIndex == current_.state && Ready(t)) return StartTransition(t);
  }
}

void Animator::LoadAhead() const {
  PrefetchObject(values_.data(), values_.size() * sizeof(int));
  PrefetchObject(floats_.data(), floats_.size() * sizeof(float));
  entity().LoadAhead();
}

bool Animator::PosesOnFrame(const std::vector<AnimationView>& views, uint64_t frame) const {
  if (views.empty() || !posed_ || controller != bound_) return true;
  const glm::vec3 centre = transform().Position();
  // Starts from the longest interval; the view that asks for the most frequent poses wins. With
  // interval 4 and phase 1, the parts are posed on frames 3, 7 and 11.
  int interval = AnimationView::kUnseen;
  for (const AnimationView& view : views) interval = std::min(interval, view.PoseInterval(centre, reach_));
  return (frame + posePhase_) % static_cast<uint64_t>(interval) == 0;
}

void Animator::Advance(float dt, bool poseParts) {
  if (!EnsureBound()) return;
  if (enterPending_) {
    enterPending_ = false;
    NotifyEnter(current_.state, binds_);
    // The enter hooks may have assigned another controller or none, so bind again before indexing
    // by state.
    if (!EnsureBound()) return;
  }
  // This step drives the blend clock too: at speed 2, a 0.1 second blend takes 0.05 seconds. The
  // state's own speed affects only its clip. A negative speed pauses instead of playing backwards.
  const float step = std::max(dt * speed, 0.0f);
  const uint64_t changes = stateChanges_;
  AdvancePlayback(current_, step);
  if (blending_ && changes == stateChanges_) {
    AdvancePlayback(previous_, step);
    blendElapsed_ += step;
    blending_ = blendElapsed_ < blendDuration_;
    if (!blending_) NotifyExit(previous_.state, binds_);
  }
  if (changes == stateChanges_ && controller == bound_) CheckTransitions();  // a hook may have swapped it
  Pose(poseParts || !posed_);
}

void Animator::Pose(bool parts) {
  // A hook earlier in the frame may have swapped the controller; the rebind also ends the blend,
  // so the indices below fit the new arrays.
  if (!EnsureBound()) return;
  // The current state's share: 0.025 seconds into a 0.1 second blend it gets 0.25 and the previous
  // state 0.75. On the frame a blend starts, it is 0 and the old state still shows in full.
  const float weight = blending_ ? std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f) : 1.0f;
  if (parts) {
    rig_.BeginPose();
    if (blending_) {
      const ClipBinding& from = bindings_[previous_.state];
      rig_.Accumulate(from, WrapClipTime(previous_.time, ClipLength(previous_.state), StateWrap(previous_.state)),
                      1.0f - weight);
    }
    const ClipBinding& to = bindings_[current_.state];
    rig_.Accumulate(to, WrapClipTime(current_.time, ClipLength(current_.state), StateWrap(current_.state)), weight);
    rig_.Apply(true);
    posed_ = true;
  }
  if (applyRootMotion) ApplyRootMotion(weight);
}

// The root channels' change over this frame's advance, wraps of a loop included.
PoseOffset Animator::RootDelta(const Playback& playback) const {
  const ClipBinding& binding = bindings_[playback.state];
  // A state entered this frame has not advanced yet, so it has no motion to give.
  if (!binding.clip || playback.fresh) return {};
  const float length = binding.clip->length;
  auto at = [&](float t) { return AnimationRig::RootOffset(binding, t); };
  // Both ends are held at the clip's length, so root motion stops when the clip does.
  if (StateWrap(playback.state) != WrapMode::Loop) {
    return Difference(at(std::min(playback.time, length)), at(std::min(playback.lastTime, length)));
  }
  const float firstPass = std::floor(playback.lastTime / length);
  const float lastPass = std::floor(playback.time / length);
  const float from = playback.lastTime - firstPass * length;
  const float to = playback.time - lastPass * length;
  if (firstPass == lastPass) return Difference(at(to), at(from));
  // Adds the rest of the first pass, the start of the last one and the whole passes between. For a
  // 2 second clip going from 1.5 to 4.5, that is 1.5 to 2, 0 to 0.5 and one whole pass, 3 seconds
  // in all.
  const PoseOffset whole = Difference(at(length), at(0.0f));
  PoseOffset delta = Sum(Difference(at(length), at(from)), Difference(at(to), at(0.0f)));
  return Sum(delta, whole, lastPass - firstPass - 1.0f);
}

void Animator::ApplyRootMotion(float weight) {
  PoseOffset delta = Sum(PoseOffset{glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.0f)}, RootDelta(current_), weight);
  if (blending_) delta = Sum(delta, RootDelta(previous_), 1.0f - weight);
  if (delta.position == glm::vec3(0.0f) && delta.euler == glm::vec3(0.0f)) return;
  Transform& t = transform();
  // The offset is turned by the rotation held before this frame's turn, so the position must be
  // updated before the rotation.
  t.SetLocalPosition(t.LocalPosition() + t.LocalRotation() * delta.position);
  t.SetLocalRotation(t.LocalRotation() * QuatFromEulerDegrees(delta.euler));
}
