/*
 * Plays one of two clips on request through a single audio source, which Awake looks up among the
 * children when the scene sets none.
 */
#include "game/frontend/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"

void AudioManager::Reflect(TypeBuilder<AudioManager>& t) {
  t.Field("audioSource", &AudioManager::audioSource_)
      .Field("levelFailedClip", &AudioManager::levelFailedClip_)
      .Field("levelCompleteClip", &AudioManager::levelCompleteClip_)
      .Operation("PlaySound", &AudioManager::PlaySound);
}

void AudioManager::Awake() {
  if (!audioSource_) audioSource_ = entity().GetInChildren<AudioSource>(true);
  if (!audioSource_) return;
  audioSource_->playOnAwake = false;
  // A looping source would keep reporting that it plays, and PlaySound would not start another
  // jingle.
  audioSource_->loop = false;
}

void AudioManager::PlaySound(bool isLevelFailed) {
  if (!audioSource_) return;
  audioSource_->clip = isLevelFailed ? levelFailedClip_ : levelCompleteClip_;
  if (!audioSource_->isPlaying()) audioSource_->Play();
}
