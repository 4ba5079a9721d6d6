#pragma once

#include <memory>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

// Beside an animator: plays the sounds its states ask for.
class SmbLinker : public Component {
 public:
  // Plays the clip once on the first audio source of the scene (not necessarily
  // this entity's); nothing without a source or a clip.
  void FncPlaySfx(std::shared_ptr<AudioClip> clip);
  static void Reflect(TypeBuilder<SmbLinker>& t) {}
};

// On an animator state: entering it plays `Sfx` through the animator entity's SmbLinker.
class SMB_Handler : public StateMachineBehaviour {
 public:
  std::shared_ptr<AudioClip> Sfx;
  void OnStateEnter(Animator& animator, const AnimatorState& state) override;
  static void Reflect(TypeBuilder<SMB_Handler>& t);
};
