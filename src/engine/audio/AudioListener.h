#pragma once

#include "engine/core/Reflection.h"

// The ears of the scene, usually on the active camera: 3D sounds are placed and
// attenuated relative to the most recently enabled listener. The static
// settings are the game-wide volume, mute and pause.
class AudioListener : public Component {
 public:
  static void Reflect(TypeBuilder<AudioListener>& t) {}

  static float volume();
  static void SetVolume(float volume);  // 0..1
  static bool mute();
  static void SetMute(bool mute);
  static bool pause();
  static void SetPause(bool pause);  // holds every sound where it is

  void OnEnable() override;
  void OnDisable() override;
};
