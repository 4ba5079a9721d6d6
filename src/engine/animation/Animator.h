#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationRig.h"
#include "engine/animation/AnimationView.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Reflection.h"

// Plays an AnimatorController on its entity's child transforms: the current
// state's clip, blended with the previous one through a transition. Advances on
// scaled time in the animation system's PostUpdate; transitions are checked each
// frame after time advances (Any State first, and it may cut into a blend).
// Clip events call operations on this entity's components. With applyRootMotion
// the clips' root channels move the entity itself; without, they are ignored.
class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1.0f;
  bool applyRootMotion = false;

  void SetInteger(std::string_view parameter, int value);
  int GetInteger(std::string_view parameter) const;
  void SetFloat(std::string_view parameter, float value);
  float GetFloat(std::string_view parameter) const;
  void SetBool(std::string_view parameter, bool value);
  bool GetBool(std::string_view parameter) const;
  // A trigger stays set until a transition that tests it is taken, or it is reset.
  void SetTrigger(const std::string& parameter);
  void ResetTrigger(const std::string& parameter);
  // Jumps straight to the state, from its start, ending any transition.
  void Play(const std::string& stateName);

  bool IsInState(std::string_view stateName) const;
  const std::string& currentStateName() const;
  // Seconds of clip played over the clip's length: past 1 once a loop wraps.
  float normalizedTime() const;
  bool isInTransition() const { return blending_; }
  // This animator's copy of the first behaviour of type T on any state (states in
  // order); null before the controller is bound or when no state has one.
  template <class T>
  T* GetBehaviour() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(TypeBuilder<Animator>& t);

  // Starts loading what an advance reads beyond the animator itself (its parameters and
  // its entity's transform), for a walk over a crowd of animators or their characters.
  void LoadAhead() const;

 private:
  friend class AnimationSystem;
  struct Playback {
    int state = -1;
    float time = 0.0f;      // clip seconds played in this state, growing
    float lastTime = 0.0f;  // the same before this frame's advance
    bool fresh = true;      // nothing played yet: events at 0 are still due
  };

  // `poseParts` false keeps the parts where they are this frame (the crowd's reduced rate);
  // time, events, transitions and root motion run all the same.
  void Advance(float dt, bool poseParts);
  // Whether this frame's advance poses the parts: every frame without views, else at the
  // rate the views ask for, staggered by `posePhase_` so a crowd spreads over the frames.
  bool PosesOnFrame(const std::vector<AnimationView>& views, uint64_t frame) const;
  bool StillBound(uint64_t binds) const;
  // `binds`: the binding the states belong to; hooks stop once it is replaced.
  void NotifyEnter(int state, uint64_t binds);
  void NotifyExit(int state, uint64_t binds);
  bool EnsureBound() const;
  bool Bind();
  int ParameterIndex(std::string_view parameter, AnimatorParameterType type) const;
  void AdvancePlayback(Playback& playback, float step);
  bool Holds(const AnimatorCondition& condition) const;
  bool Ready(const AnimatorTransition& transition) const;
  bool ExitTimePassed(const Playback& playback, float exitTime) const;
  void StartTransition(const AnimatorTransition& transition);
  void CheckTransitions();
  void Pose(bool parts);
  void ApplyRootMotion(float weight);
  PoseOffset RootDelta(const Playback& playback) const;
  float ClipLength(int state) const;
  WrapMode StateWrap(int state) const;

  std::shared_ptr<AnimatorController> bound_;
  AnimationRig rig_;
  std::vector<ClipBinding> bindings_;                                            // by state; no clip for an empty state
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;  // by state
  uint64_t binds_ = 0;                                                           // a hook that rebinds stops the rest
  bool enterPending_ = false;  // the default state's behaviours wait for the first advance
  std::vector<int> values_;    // by parameter: Int values; Bool and Trigger 0 or 1
  std::vector<float> floats_;  // by parameter: Float values
  Playback current_;
  Playback previous_;
  bool blending_ = false;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
  uint64_t stateChanges_ = 0;  // lets an event that changes state stop the rest of the frame's work
  float reach_ = 0.0f;         // how far the parts stood from the root when bound
  bool posed_ = false;         // the parts have been posed since binding
  uint32_t posePhase_ = 0;
};

template <class T>
T* Animator::GetBehaviour() const {
  if (!EnsureBound()) return nullptr;
  for (const auto& state : behaviours_) {
    for (const auto& behaviour : state) {
      if (auto* found = dynamic_cast<T*>(behaviour.get())) return found;
    }
  }
  return nullptr;
}
