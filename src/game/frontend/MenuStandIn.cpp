#include "game/frontend/MenuStandIn.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/content/GameContent.h"
#include "game/core/SaveManager.h"
#include "game/frontend/BackgroundMusic.h"
#include "game/frontend/ClickSound.h"
#include "game/frontend/MissionChoice.h"

namespace {

// The menu music follows the record's music switch each time the menu opens.
void FollowMusicSwitch() {
  auto* music = FindObjectOfType<BackgroundMusic>(true);
  AudioSource* source = music ? music->audioSource() : nullptr;
  if (!source) return;
  const bool on = SaveManager::Instance().state.IsMusicOn;
  if (on && !source->isPlaying()) source->Play();
  if (!on) source->Stop();
}

}  // namespace

void MenuStandIn::Reflect(TypeBuilder<MenuStandIn>& t) {
  t.Field("levelLoader", &MenuStandIn::levelLoader)
      .Field("missionText", &MenuStandIn::missionText)
      .Operation("Play", &MenuStandIn::Play)
      .Operation("Quit", &MenuStandIn::Quit);
}

void MenuStandIn::Start() {
  Time::SetTimeScale(1.0f);  // a mission may have left it at 0
  SaveManager::Instance().UnlockMap(0);
  levelLoader.SetLoadingCanvas(false);
  FollowMusicSwitch();
  ShowChosenMission();
}

void MenuStandIn::ShowChosenMission() {
  const SaveState& state = SaveManager::Instance().state;
  if (!missionText || !MissionChoice::Problem(state.selectedMap, state.selectedLevel).empty()) return;
  const std::string& title = GameContent::Maps()->SoMaps[state.selectedMap]->mapTitle;
  missionText->SetText(title + " - level " + std::to_string(state.selectedLevel + 1));
}

// A record from an older or imported save may name a mission the catalogue does not
// have: the first campaign level is played instead, and the log says why.
void MenuStandIn::Play() {
  const SaveState& state = SaveManager::Instance().state;
  if (std::string problem = MissionChoice::Problem(state.selectedMap, state.selectedLevel); !problem.empty()) {
    Log::Error("The chosen mission cannot be played (" + problem + "); playing map 0 level 0");
    MissionChoice::ChooseCampaignLevel(0, 0);
  }
  StartRoutine(levelLoader.Loading(MissionChoice::SceneIndexOf(SaveManager::Instance().state.selectedMap)));
  ClickSound::Instance().PlayClickSound();
}

void MenuStandIn::Quit() {
  ClickSound::Instance().PlayClickSound();
  Engine::Current().RequestQuit();
}
