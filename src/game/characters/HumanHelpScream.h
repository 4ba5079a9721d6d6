#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"

class AudioSource;
class NPCHealth;

// A human's scream for help when an enemy's body ("ZombieBody") enters its trigger.
class HumanHelpScream : public Component {
 public:
  Ref<AudioSource> audioSource;
  std::vector<std::shared_ptr<AudioClip>> clips;
  NPCHealth* npcHealth = nullptr;  // sibling on the human's entity

  static void Reflect(TypeBuilder<HumanHelpScream>& t);
  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;

  void PlaySound();
};
