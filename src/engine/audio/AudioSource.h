#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"

// A sound emitter on an entity: its main clip (Play/Stop/Pause) and any number
// of overlapping one-shots, all following the source's pitch, volume and place.
// Settings may change every frame; the audio system applies them after LateUpdate.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float pitch = 1.0f;
  float volume = 1.0f;
  float spatialBlend = 0.0f;  // 0: 2D, same everywhere; 1: 3D, placed and fading with distance
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  bool playOnAwake = true;  // plays the clip when the source is enabled
  bool mute = false;        // keeps playing, silently

  static void Reflect(TypeBuilder<AudioSource>& t);

  // Plays the clip from its start (restarting it when already playing).
  void Play();
  // Plays `oneShot` once over whatever else the source plays.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();

  // The clip or a one-shot is playing (not paused, not run to its end).
  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};
