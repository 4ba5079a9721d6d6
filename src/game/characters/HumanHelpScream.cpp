/*
 * Plays a random scream when an enemy's body enters the human's trigger. OnEnable readies the
 * audio source and finds the human's health, and PlaySound, reached from the trigger or as a
 * reflected operation, uses both.
 */
#include "game/characters/HumanHelpScream.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/characters/NPCHealth.h"
#include "platform/random/Random.h"

namespace {

constexpr float kScreamVolume = 0.3f;
constexpr const char* kEnemyBodyTag = "ZombieBody";

}  // namespace

void HumanHelpScream::Reflect(TypeBuilder<HumanHelpScream>& t) {
  t.Field("audioSource", &HumanHelpScream::audioSource)
      .Field("clips", &HumanHelpScream::clips)
      .Operation("PlaySound", &HumanHelpScream::PlaySound);
}

void HumanHelpScream::OnEnable() {
  if (!audioSource) audioSource = entity().GetInChildren<AudioSource>(true);
  // The new source is kept in the field, so enabling the component again finds it there and adds
  // no second child.
  if (!audioSource) audioSource = CreateEntity("HumanAudioSource", &entity())->Add<AudioSource>();
  npcHealth = Get<NPCHealth>();
  // These settings are applied to an assigned or found source as well as to a new one.
  audioSource->playOnAwake = false;
  audioSource->loop = false;
  audioSource->volume = kScreamVolume;
}

void HumanHelpScream::OnTriggerEnter(Collider& other) {
  if (other.entity().CompareTag(kEnemyBodyTag)) PlaySound();
}

void HumanHelpScream::PlaySound() {
  // The clip list must be tested before the draw below, which would otherwise index an empty list.
  if (clips.empty() || !audioSource || !npcHealth || !npcHealth->IsAlive()) return;
  audioSource->clip = clips[platform::DefaultRandom().Range(0, static_cast<int32_t>(clips.size()))];
  audioSource->Play();
}
