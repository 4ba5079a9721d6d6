/*
 * Keeps one copy of the music object across scene loads and gives its audio source a randomly
 * drawn clip, without starting it.
 */
#include "game/frontend/BackgroundMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "game/frontend/SurvivingCopy.h"
#include "platform/random/Random.h"

void BackgroundMusic::Reflect(TypeBuilder<BackgroundMusic>& t) {
  t.Field("backgroundMusics", &BackgroundMusic::backgroundMusics_);
}

void BackgroundMusic::Awake() {
  // A copy that is not kept leaves before drawing a track.
  if (!KeepFirstCopy(*this)) return;
  DontDestroyOnLoad(&entity());
  if (backgroundMusics_.empty()) return;
  audio_ = entity().Get<AudioSource>();
  if (!audio_) return;
  currentSelected_ = platform::DefaultRandom().Range(0, static_cast<int32_t>(backgroundMusics_.size()));
  audio_->clip = backgroundMusics_[currentSelected_];
}
