/*
 * Plays a cry from a randomly picked character each time a timer runs out. The first Update
 * gathers the characters and draws the interval; later updates add up game time, pick a character
 * and call PlaySound, which checks the pick before using it. The list is filled in that first
 * frame only, so later arrivals are not added.
 */
#include "game/characters/HumanSoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/characters/NPCHealth.h"
#include "platform/random/Random.h"

namespace {

constexpr float kCryVolume = 0.3f;

}  // namespace

void HumanSoundManager::Reflect(TypeBuilder<HumanSoundManager>& t) {
  t.Field("minSoundPlayDelayTime", &HumanSoundManager::minSoundPlayDelayTime, FieldRange{0, 3600})
      .Field("maxSoundPlayDelayTime", &HumanSoundManager::maxSoundPlayDelayTime, FieldRange{0, 3600})
      .Field("clips", &HumanSoundManager::clips)
      .Field("audioSource", &HumanSoundManager::audioSource)
      .Operation("PlaySound", &HumanSoundManager::PlaySound);
}

void HumanSoundManager::FirstFrame() {
  firstFrameDone_ = true;
  CreateAudioSource();
  npcHealth.clear();
  for (NPCHealth* character : FindObjectsOfType<NPCHealth>()) npcHealth.emplace_back(character);
  // Update draws again before it plays anything, so this pick matters only to a PlaySound call
  // made earlier from elsewhere.
  selectedNPC = platform::DefaultRandom().Range(0, static_cast<int32_t>(npcHealth.size()));
  soundPlayTime = platform::DefaultRandom().Range(minSoundPlayDelayTime, maxSoundPlayDelayTime);
}

void HumanSoundManager::Update() {
  if (!firstFrameDone_) FirstFrame();
  timer += Time::deltaTime();
  if (timer < soundPlayTime) return;
  // Time beyond the interval is dropped: with an interval of 5 seconds, a timer at 5.02 restarts
  // from 0, not 0.02.
  timer = 0.0f;
  selectedNPC = platform::DefaultRandom().Range(0, static_cast<int32_t>(npcHealth.size()));
  PlaySound();
}

void HumanSoundManager::PlaySound() {
  if (clips.empty() || !audioSource) return;
  // With no characters in the list no index passes this test, so the list is never read out of
  // range.
  if (selectedNPC < 0 || selectedNPC >= static_cast<int32_t>(npcHealth.size())) return;
  const NPCHealth* character = npcHealth[selectedNPC].Get();
  // A dead pick is not drawn again; the turn passes in silence until the next interval ends.
  if (!character || !character->IsAlive()) return;
  audioSource->clip = clips[platform::DefaultRandom().Range(0, static_cast<int32_t>(clips.size()))];
  audioSource->Play();
}

void HumanSoundManager::CreateAudioSource() {
  if (audioSource) return;
  audioSource = entity().GetInChildren<AudioSource>();
  if (audioSource) return;
  audioSource = CreateEntity("HumanAudioSource", &entity())->Add<AudioSource>();
  // Only a source created here gets this volume; an assigned or found one keeps its own.
  audioSource->volume = kCryVolume;
}
