/*
 * Plays one clip at a time on a rig of child transforms, plus an offset on the entity itself. Play
 * finds a clip by name, binds it through BindingFor and poses time 0 at once; the animation
 * system, joined in OnEnable, then calls Advance to move time, fire events and pose. playing_
 * indexes bindings_, which only grows, so an index stays valid. plays_ changes on each start and
 * stop, which tells Advance that an event changed what plays.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ClipTiming.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void Animation::Reflect(TypeBuilder<Animation>& t) {
  t.Field("clip", &Animation::clip)
      .Field("clips", &Animation::clips)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("wrapMode", &Animation::wrapMode)
      .Field("speed", &Animation::speed)
      .Operation("Play", &Animation::PlayOperation)
      .Operation("Stop", &Animation::Stop);
}

void Animation::Start() {
  // A clip that other code started before Start ran is kept rather than replaced by the default.
  if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::OnEnable() { Engine::Current().System<AnimationSystem>().Add(*this); }

void Animation::OnDisable() { Engine::Current().System<AnimationSystem>().Remove(*this); }

const AnimationClip* Animation::GetClip(std::string_view clipName) const {
  for (const auto& c : clips) {
    if (c && c->name == clipName) return c.get();
  }
  return clip && clip->name == clipName ? clip.get() : nullptr;
}

bool Animation::IsPlaying(std::string_view clipName) const {
  return playing_ >= 0 && bindings_[playing_].clip->name == clipName;
}

// Bindings are made once per clip; rest poses are taken at the first.
int Animation::BindingFor(const std::shared_ptr<AnimationClip>& c) {
  for (size_t i = 0; i < bindings_.size(); ++i) {
    if (bindings_[i].clip == c) return static_cast<int>(i);
  }
  if (!rigReady_) {
    rig_.Reset(entity());
    rigReady_ = true;
  }
  bindings_.push_back(rig_.Bind(c));
  return static_cast<int>(bindings_.size() - 1);
}

bool Animation::Play() {
  if (!clip) {
    Log::Error("Animation on \"" + entity().name + "\": no default clip to play");
    return false;
  }
  return Play(clip->name);
}

bool Animation::Play(const std::string& clipName) {
  std::shared_ptr<AnimationClip> found;
  for (const auto& c : clips) {
    // The loop runs on after a match, so among clips of the same name the last one plays; the
    // default clip is tried only when none matched.
    if (c && c->name == clipName) found = c;
  }
  if (!found && clip && clip->name == clipName) found = clip;
  if (!found) {
    Log::Error("Animation on \"" + entity().name + "\": no clip \"" + clipName + "\"");
    return false;
  }
  // A Once clip that has ended went through Stop, so it does not count as playing and starts again
  // from 0.
  if (IsPlaying(clipName)) return true;
  playing_ = BindingFor(found);
  time_ = 0.0f;
  fresh_ = true;
  ++plays_;
  Pose(bindings_[playing_], 0.0f);
  return true;
}

void Animation::Stop() {
  if (playing_ < 0) return;
  playing_ = -1;
  ++plays_;
  // Only the entity's own offset is taken back; the child parts keep the last pose written to
  // them.
  SetRootOffset({glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.0f)});
}

void Animation::Advance(float dt) {
  if (playing_ < 0) return;
  const ClipBinding& binding = bindings_[playing_];
  const AnimationClip& c = *binding.clip;
  const WrapMode mode = ModeOf(c);
  const float from = time_;
  // Time never runs backwards: a speed of -1 gives a step of 0, so the clip stands still.
  time_ += std::max(dt * speed, 0.0f);
  const bool fromStart = fresh_;
  fresh_ = false;
  const uint64_t plays = plays_;
  ForEachEventPassed(c, mode, from, time_, fromStart, [&](const ClipEvent& event) {
    InvokeAnimationEvent(entity(), c, event);
    return plays == plays_;
  });
  // Must come before binding is used again: an event that played a new clip may have grown
  // bindings_ and left that reference dangling. It also keeps the old clip from posing over the
  // new one.
  if (plays != plays_) return;
  Pose(binding, WrapClipTime(time_, c.length, mode));
  // Stopping after the pose leaves the children in the clip's last pose.
  if (ClipFinished(time_, c.length, mode)) Stop();
}

void Animation::Pose(const ClipBinding& binding, float clipTime) {
  rig_.BeginPose();
  rig_.Accumulate(binding, clipTime, 1.0f);
  rig_.Apply(false);
  SetRootOffset(AnimationRig::RootOffset(binding, clipTime));
}

// Replaces the offset written last time instead of adding to it, so whatever else moved the entity
// in between is kept. Going from 0.2 to 0.5 on an axis moves the entity by 0.3. Only position and
// rotation take part.
void Animation::SetRootOffset(const PoseOffset& offset) {
  if (offset.position == rootOffset_.position && offset.euler == rootOffset_.euler) return;
  Transform& t = transform();
  const glm::quat undo = glm::inverse(QuatFromEulerDegrees(rootOffset_.euler));
  t.SetLocalPosition(t.LocalPosition() + offset.position - rootOffset_.position);
  // The old offset sits at the right end of the rotation, so its inverse must be applied on the
  // right to cancel it before the new one goes on.
  t.SetLocalRotation(t.LocalRotation() * undo * QuatFromEulerDegrees(offset.euler));
  rootOffset_ = offset;
}
