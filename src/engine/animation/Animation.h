#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationRig.h"
#include "engine/core/Reflection.h"

// Plays one clip at a time by name on its entity's child transforms, without a
// state machine (props, camera moves). `wrapMode` Default uses each clip's own.
// Once holds the last pose and stops; ClampForever holds it and keeps playing.
// Root channels (path "") add an offset to the entity's own placement, taken
// back when the clip stops, so they layer over whatever else moves the entity
// (a camera shake). Advances on scaled time in the animation system's PostUpdate.
class Animation : public Component {
 public:
  std::shared_ptr<AnimationClip> clip;  // the default clip
  std::vector<std::shared_ptr<AnimationClip>> clips;
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;
  float speed = 1.0f;

  // Plays the default clip.
  bool Play();
  // Starts the named clip from its beginning, stopping any other; a clip that is
  // already playing carries on. False, with a log line, for an unknown name.
  bool Play(const std::string& clipName);
  void Stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(std::string_view clipName) const;
  // Seconds into the playing clip, growing past its length for loops.
  float time() const { return time_; }
  const AnimationClip* GetClip(std::string_view clipName) const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(TypeBuilder<Animation>& t);

 private:
  friend class AnimationSystem;
  void PlayOperation(const std::string& clipName) { Play(clipName); }
  void Advance(float dt);
  WrapMode ModeOf(const AnimationClip& c) const { return wrapMode == WrapMode::Default ? c.wrapMode : wrapMode; }
  int BindingFor(const std::shared_ptr<AnimationClip>& c);
  void Pose(const ClipBinding& binding, float clipTime);
  void SetRootOffset(const PoseOffset& offset);

  AnimationRig rig_;
  bool rigReady_ = false;
  std::vector<ClipBinding> bindings_;
  int playing_ = -1;  // index in bindings_
  float time_ = 0.0f;
  bool fresh_ = false;
  uint64_t plays_ = 0;  // lets an event that plays or stops end the rest of the frame's work
  PoseOffset rootOffset_{glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.0f)};
};
