#include "game/frontend/OptionsManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/FieldCodecs.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/frontend/BackgroundMusic.h"
#include "game/frontend/ClickSound.h"

namespace {

SaveState& Record() { return SaveManager::Instance().state; }

void Click() { ClickSound::Instance().PlayClickSound(); }

}  // namespace

void OptionsManager::Reflect(TypeBuilder<OptionsManager>& t) {
  t.Field("optionPanel", &OptionsManager::optionPanel)
      .Field("musicOnSprite", &OptionsManager::musicOnSprite)
      .Field("musicOffSprite", &OptionsManager::musicOffSprite)
      .Field("soundOnSprite", &OptionsManager::soundOnSprite)
      .Field("soundOffSprite", &OptionsManager::soundOffSprite)
      .Field("sensitivityFillBar", &OptionsManager::sensitivityFillBar)
      .Field("sensitivityPercentageText", &OptionsManager::sensitivityPercentageText)
      .Field("musicBtnImage", &OptionsManager::musicBtnImage)
      .Field("soundBtnImage", &OptionsManager::soundBtnImage)
      .Field("backgroundMusic", &OptionsManager::backgroundMusic)
      .Operation("OpenOptionPanel", &OptionsManager::OpenOptionPanel)
      .Operation("ClosePanel", &OptionsManager::ClosePanel)
      .Operation("SetMusic", &OptionsManager::SetMusic)
      .Operation("SetSound", &OptionsManager::SetSound)
      .Operation("IncreaseSensitivity", &OptionsManager::IncreaseSensitivity)
      .Operation("ReduceSensivity", &OptionsManager::ReduceSensivity);
}

// The music and the click live on across scene loads: the copies kept from the first scene
// are the ones to switch, not the duplicates this scene brought (removed as it loads).
void OptionsManager::Start() {
  isMusicOn = Record().IsMusicOn;
  isSoundOn = Record().IsSoundOn;
  if (auto* click = FindObjectOfType<ClickSound>(true)) clickSound = click->audioSource();
  if (auto* music = FindObjectOfType<BackgroundMusic>(true); music && music->audioSource()) {
    backgroundMusic = music->audioSource();
  }
  InitOptions();
}

void OptionsManager::InitOptions() {
  if (optionPanel) optionPanel->SetActive(false);
  SetBtnGUI(musicBtnImage.Get(), musicOnSprite, musicOffSprite, isMusicOn);
  SetBtnGUI(soundBtnImage.Get(), soundOnSprite, soundOffSprite, isSoundOn);
  ShowSensitivity(Record().sensitivityMultiplyer);
  FollowMusicSwitch();
  if (clickSound && !isSoundOn) clickSound->Stop();
}

void OptionsManager::OpenOptionPanel() {
  if (optionPanel) optionPanel->SetActive(true);
  else Log::Error("!Options panel field is empty");
  Click();
}

void OptionsManager::ClosePanel() {
  if (optionPanel) optionPanel->SetActive(false);
  Click();
}

void OptionsManager::SetMusic() {
  isMusicOn = !isMusicOn;
  SetBtnGUI(musicBtnImage.Get(), musicOnSprite, musicOffSprite, isMusicOn);
  FollowMusicSwitch();
  Record().IsMusicOn = isMusicOn;
  SaveManager::Instance().Save();
  Click();
}

void OptionsManager::SetSound() {
  isSoundOn = !isSoundOn;
  SetBtnGUI(soundBtnImage.Get(), soundOnSprite, soundOffSprite, isSoundOn);
  if (clickSound) {
    if (isSoundOn) clickSound->Play();
    else clickSound->Stop();
  }
  Record().IsSoundOn = isSoundOn;
  SaveManager::Instance().Save();
}

void OptionsManager::IncreaseSensitivity() {
  float v = Record().sensitivityMultiplyer;
  if (v < kMaxSensitivity) v = std::min(v + kSensitivityStep, kMaxSensitivity);
  StoreSensitivity(v);
}

void OptionsManager::ReduceSensivity() {
  float v = Record().sensitivityMultiplyer;
  if (v > kMinSensitivity) v -= kSensitivityStep;
  StoreSensitivity(std::max(v, kMinSensitivity));
}

void OptionsManager::SetBtnGUI(Image* image, const std::shared_ptr<Sprite>& onSprite,
                               const std::shared_ptr<Sprite>& offSprite, bool isSpriteOnStatus) {
  if (image) image->sprite = isSpriteOnStatus ? onSprite : offSprite;
}

void OptionsManager::ShowSensitivity(float value) {
  if (sensitivityFillBar) sensitivityFillBar->SetFillAmount(value * 10.0f);
  if (sensitivityPercentageText) {
    sensitivityPercentageText->SetText(std::to_string(static_cast<int>(value * 1000.0f)) + " %");
  }
}

void OptionsManager::StoreSensitivity(float value) {
  ShowSensitivity(value);
  Record().sensitivityMultiplyer = value;
  SaveManager::Instance().Save();
  Click();
}

void OptionsManager::FollowMusicSwitch() {
  if (!backgroundMusic) return;
  if (!isMusicOn) backgroundMusic->Stop();
  else if (!backgroundMusic->isPlaying()) backgroundMusic->Play();
}
