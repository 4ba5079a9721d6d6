#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"

class AudioSource;
class NPCAI;
class NPCHealth;

// An enemy's voice: a start sound for its start pose, a scream every
// `aliveSoundDelay` seconds while it lives, a sound at each strike and one at its
// death. Each obeys the player's sound setting.
class NPCSound : public Component {
 public:
  using Clips = std::vector<std::shared_ptr<AudioClip>>;

  float aliveSoundDelay = 4.0f;
  Ref<AudioSource> zombieAudioSource;
  Clips deathSounds;
  Clips idleSounds;
  Clips screamSounds;
  Clips attackSounds;
  float soundAliveTimer = 0.0f;
  Ref<NPCHealth> npcHealth;
  NPCAI* npcAI = nullptr;  // sibling on the enemy's entity
  int32_t selectedRandomSound = 0;

  static void Reflect(TypeBuilder<NPCSound>& t);
  void Start() override;
  void Update() override;

  // Draws one clip of `soundsArray` and plays it unless the source is already playing.
  void StartAudio(const Clips& soundsArray, bool playOnStart);
  void PlayAttackSound();
  void PlayDeathSound();
  void CreateAudioSource();

 private:
  static bool SoundSetting();
};
