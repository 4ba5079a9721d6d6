#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"

class AudioSource;
class NPCHealth;

// Makes the mission's characters cry out now and then: at a fixed interval drawn
// once, a random living character's cry plays through one shared source. Its
// first-frame steps run in the first frame's update, once every first-frame start
// has run, so the characters the mission spawns on its first frame are heard.
class HumanSoundManager : public Component {
 public:
  float minSoundPlayDelayTime = 4.0f;
  float maxSoundPlayDelayTime = 10.0f;
  std::vector<std::shared_ptr<AudioClip>> clips;
  float soundPlayTime = 0.0f;
  float timer = 0.0f;
  Ref<AudioSource> audioSource;
  std::vector<Ref<NPCHealth>> npcHealth;
  int32_t selectedNPC = 0;

  static void Reflect(TypeBuilder<HumanSoundManager>& t);
  void Update() override;

  void PlaySound();
  void CreateAudioSource();

 private:
  void FirstFrame();

  bool firstFrameDone_ = false;
};
