/*
 * Gives a character its voice through one audio source. Start finds or creates that source and
 * plays a sound for the opening pose, Update repeats a scream on a timer, and outside calls add
 * strike and death sounds. All of them go through StartAudio, which draws the clip and checks the
 * sound setting passed to it.
 */
#include "game/characters/NPCSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/characters/NPCAI.h"
#include "game/characters/NPCHealth.h"
#include "game/core/SaveManager.h"
#include "platform/random/Random.h"

namespace {

constexpr float kVoiceVolume = 0.25f;

}  // namespace

void NPCSound::Reflect(TypeBuilder<NPCSound>& t) {
  t.Field("aliveSoundDelay", &NPCSound::aliveSoundDelay, FieldRange{0, 3600})
      .Field("zombieAudioSource", &NPCSound::zombieAudioSource)
      .Field("deathSounds", &NPCSound::deathSounds)
      .Field("idleSounds", &NPCSound::idleSounds)
      .Field("screamSounds", &NPCSound::screamSounds)
      .Field("attackSounds", &NPCSound::attackSounds)
      .Operation("PlayAttackSound", &NPCSound::PlayAttackSound)
      .Operation("PlayDeathSound", &NPCSound::PlayDeathSound);
}

void NPCSound::Start() {
  npcAI = Get<NPCAI>();
  npcHealth = entity().GetInParent<NPCHealth>();
  // Must come before StartAudio, which plays nothing without a source; it also makes the volume
  // line below valid, as a source exists from here on.
  CreateAudioSource();
  // Without an NPCAI the pose counts as None and gets an idle sound; Eating starts silent.
  const StartAnimation pose = npcAI ? npcAI->startAnimation : StartAnimation::None;
  if (pose == StartAnimation::Idle || pose == StartAnimation::None) {
    StartAudio(idleSounds, SoundSetting());
  } else if (pose == StartAnimation::Scream) {
    StartAudio(screamSounds, SoundSetting());
  }
  zombieAudioSource->volume = kVoiceVolume;
}

void NPCSound::Update() {
  if (npcHealth && !npcHealth->IsAlive()) return;
  soundAliveTimer += Time::deltaTime();
  if (soundAliveTimer < aliveSoundDelay) return;
  // Restarts from zero, dropping any overshoot: with a delay of 4, a timer at 4.1 screams and the
  // next wait is again a full 4 seconds.
  soundAliveTimer = 0.0f;
  StartAudio(screamSounds, SoundSetting());
}

void NPCSound::StartAudio(const Clips& soundsArray, bool playOnStart) {
  if (soundsArray.empty()) return;
  size_t taken = 0;
  // A single clip needs no draw: index 0 is used and selectedRandomSound keeps its old value.
  if (soundsArray.size() > 1) {
    selectedRandomSound = platform::DefaultRandom().Range(0, static_cast<int32_t>(soundsArray.size()));
    taken = static_cast<size_t>(selectedRandomSound);
  }
  if (!playOnStart || !zombieAudioSource) return;
  zombieAudioSource->clip = soundsArray[taken];
  if (!zombieAudioSource->isPlaying()) zombieAudioSource->Play();
}

void NPCSound::PlayAttackSound() { StartAudio(attackSounds, SoundSetting()); }

void NPCSound::PlayDeathSound() { StartAudio(deathSounds, SoundSetting()); }

void NPCSound::CreateAudioSource() {
  if (zombieAudioSource) return;
  zombieAudioSource = entity().GetInChildren<AudioSource>();
  if (zombieAudioSource) return;
  zombieAudioSource = CreateEntity("ZombieAudioSource", &entity())->Add<AudioSource>();
}

bool NPCSound::SoundSetting() { return SaveManager::Instance().state.IsSoundOn; }
