/*
 * Keeps one copy of the click object across scene loads, draws its clip once in Awake and plays it
 * on request.
 */
#include "game/frontend/ClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "game/core/SaveManager.h"
#include "game/frontend/SurvivingCopy.h"
#include "platform/random/Random.h"

void ClickSound::Reflect(TypeBuilder<ClickSound>& t) { t.Field("clickSound", &ClickSound::clickSound_); }

void ClickSound::Awake() {
  if (!KeepFirstCopy(*this)) return;
  DontDestroyOnLoad(&entity());
  if (clickSound_.empty()) return;
  audio_ = entity().Get<AudioSource>();
  if (!audio_) return;
  currentSelected_ = platform::DefaultRandom().Range(0, static_cast<int32_t>(clickSound_.size()));
  audio_->clip = clickSound_[currentSelected_];
  audio_->Stop();
}

void ClickSound::PlayClickSound() {
  // An empty clip list leaves audio_ unset, so the null check covers that case too.
  if (!SaveManager::Instance().state.IsSoundOn || !audio_ || !audio_->clip) return;
  audio_->PlayOneShot(audio_->clip);
}
