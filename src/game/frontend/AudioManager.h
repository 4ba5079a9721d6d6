#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "game/core/Singleton.h"

class AudioSource;

// The mission's jingle player: the level-complete or level-failed clip, once, on its
// own source. The jingle does not consult the sound switch.
class AudioManager : public Singleton<AudioManager> {
 public:
  static void Reflect(TypeBuilder<AudioManager>& t);
  void Awake() override;

  // The failed jingle when `isLevelFailed`, else the complete one; a jingle already
  // playing is not restarted.
  void PlaySound(bool isLevelFailed);

  AudioSource* source() const { return audioSource_.Get(); }

 private:
  Ref<AudioSource> audioSource_;
  std::shared_ptr<AudioClip> levelFailedClip_;
  std::shared_ptr<AudioClip> levelCompleteClip_;
};
