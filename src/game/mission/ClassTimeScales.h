#pragma once

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"

// One stage of the bullet camera's flight: the time scale, physics step and bullet
// speed the flight eases toward, and the sound and clip that mark the stage's start.
struct ClassTimeScales {
  float TargetTimeScale = 1.0f;
  float FixedDeltaTimeFactor = 0.02f;  // physics step = this x the current time scale
  float TimeLerpSpeed = 50.0f;         // easing rate of the time scale and the sound's pitch
  float BulletMoveSpeed = 50.0f;       // metres per second of game time
  std::shared_ptr<AudioClip> Sfx;
  bool PlaySfx = true;
  bool LoopSfx = false;
  float TargetAudioPitch = 1.0f;
  bool PlayAnimation = false;
  std::shared_ptr<AnimationClip> AnimClip;

  static void Reflect(TypeBuilder<ClassTimeScales>& t);
};
