/*
 * Turns menu button presses into page slides, panel switches, level choices and the start of a
 * mission. A page change only sets a target in the TransitionManager, and Update moves the
 * container towards it frame by frame. Map and mission choices go straight to the LevelManager; on
 * Play it stores the choice in the saved state, and the scene to load is then looked up from that
 * state. NavigateTo also keeps isHomeMenu, which decides whether the Escape key may show the exit
 * panel, so page changes have to go through it.
 */
#include "game/menu/MenuManager.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/ads/ProductInfo.h"
#include "game/core/SaveManager.h"
#include "game/economy/EnergyManager.h"
#include "game/frontend/ClickSound.h"
#include "game/frontend/MissionChoice.h"
#include "platform/device/LinkOpener.h"

namespace {

// These numbers are shared with TransitionManager::NavigateTo, which knows 1 and 2 and treats
// every other index as home, so 0 works without being listed there. A change has to be made in
// both places.
constexpr int kHomePage = 0;
constexpr int kLevelPage = 1;
constexpr int kStorePage = 2;

// Callers pass the result of Ref::Get(), so a panel left unset in the scene is skipped here
// instead of being dereferenced.
void SetActive(Entity* entity, bool active) {
  if (entity) entity->SetActive(active);
}

void Click() { ClickSound::Instance().PlayClickSound(); }

void OpenLink(std::string_view link) {
  const auto outcome = platform::device::OpenLink(link);
  // Just these two outcomes are logged; with another status the function returns silently.
  if (outcome.status == platform::device::LinkStatus::Refused || outcome.status == platform::device::LinkStatus::Failed) {
    Log::Warning("Could not open " + std::string(link) + ": " + outcome.reason);
  }
}

}  // namespace

// The strings are the names under which fields and operations are bound, so renaming one breaks
// scene data that refers to it, even if the C++ member keeps its name.
void MenuManager::Reflect(TypeBuilder<MenuManager>& t) {
  t.Field("weaponUpgradePanel", &MenuManager::weaponUpgradePanel)
      .Field("weaponPanel", &MenuManager::weaponPanel)
      .Field("suppliesPanel", &MenuManager::suppliesPanel)
      .Field("videoAdPanel", &MenuManager::videoAdPanel)
      .Field("exitPanel", &MenuManager::exitPanel)
      .Field("videoAdPopupDialog", &MenuManager::videoAdPopupDialog)
      .Field("videoGreetingPopupDialog", &MenuManager::videoGreetingPopupDialog)
      .Field("energyFailedDialog", &MenuManager::energyFailedDialog)
      .Field("levelManager", &MenuManager::levelManager)
      .Field("transitionManager", &MenuManager::transitionManager)
      .Field("levelLoader", &MenuManager::levelLoader)
      .Field("isShowingExitPanel", &MenuManager::isShowingExitPanel_)
      .Field("PnlExtraCashReceived", &MenuManager::PnlExtraCashReceived)
      .Field("TxtExtraRewardValue", &MenuManager::TxtExtraRewardValue)
      .Operation("Play", &MenuManager::Play)
      .Operation("LevelsMenu", &MenuManager::LevelsMenu)
      .Operation("BackToHome", &MenuManager::BackToHome)
      .Operation("UpgradeMenu", &MenuManager::UpgradeMenu)
      .Operation("StoreMenu", &MenuManager::StoreMenu)
      .Operation("BackToLevelPanel", &MenuManager::BackToLevelPanel)
      .Operation("CompainLevel", &MenuManager::CompainLevel)
      .Operation("WeaponTrailLevel", &MenuManager::WeaponTrailLevel)
      .Operation("ExtraMissionLevel", &MenuManager::ExtraMissionLevel)
      .Operation("SuperMissionLevel", &MenuManager::SuperMissionLevel)
      .Operation("NextMap", &MenuManager::NextMap)
      .Operation("PreviousMap", &MenuManager::PreviousMap)
      .Operation("ShowExitPanel", &MenuManager::ShowExitPanel)
      .Operation("HideExitPanel", &MenuManager::HideExitPanel)
      .Operation("CloseGame", &MenuManager::CloseGame)
      .Operation("ShowVideoPanel", &MenuManager::ShowVideoPanel)
      .Operation("CloseVideoPanel", &MenuManager::CloseVideoPanel)
      .Operation("SetVideoAdGreetingDialog", &MenuManager::SetVideoAdGreetingDialog)
      .Operation("SetEnergyFailedDialog", &MenuManager::SetEnergyFailedDialog)
      .Operation("FncUpdateExtraRewardValue", &MenuManager::FncUpdateExtraRewardValue)
      .Operation("PrivacyPolicy", &MenuManager::PrivacyPolicy)
      .Operation("MoreGames", &MenuManager::MoreGames)
      .Operation("RateUs", &MenuManager::RateUs);
}

void MenuManager::Start() {
  Time::SetTimeScale(1.0f);  // a mission may have left it at 0
  // Runs at each menu start, so even a new record has map 0 to play.
  SaveManager::Instance().UnlockMap(0);
  // Set by hand because Start does not call NavigateTo and the flag's default is false; without it
  // Escape would not show the exit panel until a page change had led back home.
  transitionManager.isHomeMenu = true;
  levelLoader.SetLoadingCanvas(false);
  SetActive(videoAdPanel.Get(), false);
  SetEnergyFailedDialog(false);
  SetActive(videoAdPopupDialog.Get(), true);
  SetActive(videoGreetingPopupDialog.Get(), false);
  // Brings the panel in line with the flag, which is a reflected field and may be configured as
  // true.
  ShowExitPanel(isShowingExitPanel_);
  NoteRecordOutsideTheCatalogue();
}

// The record's last choice is only replaced, never read, by the menu: Play writes the
// map and level the menu shows. One outside the catalogue is named in the log and left
// as it is until then.
void MenuManager::NoteRecordOutsideTheCatalogue() const {
  const SaveState& state = SaveManager::Instance().state;
  // An empty string from Problem means that the map and level can be played.
  if (std::string problem = MissionChoice::Problem(state.selectedMap, state.selectedLevel); !problem.empty()) {
    Log::Warning("The record's chosen mission is not playable (" + problem +
                 "); the menu starts from map 0 and Play stores its own choice");
  }
}

void MenuManager::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) {
    isShowingExitPanel_ = !isShowingExitPanel_;
    if (transitionManager.isHomeMenu) {
      ShowExitPanel(isShowingExitPanel_);
      // Runs whether the exit panel was just opened or closed, so Escape on the home page closes
      // the video panel in both cases.
      CloseVideoPanel();
    }
  }
  // NavigateTo moves nothing by itself; this call makes the slide happen, also on frames without
  // input.
  transitionManager.Animate();
}

void MenuManager::Play() {
  if (missionLoading_) return;
  missionLoading_ = true;
  EnergyManager::Instance().SetEnergyTimer();
  // Must come before the next line: StartGame writes the choice that selectedMap is read from. In
  // the other order the scene of the previous choice would be loaded.
  levelManager.StartGame();
  StartRoutine(LoadMission(MissionChoice::SceneIndexOf(SaveManager::Instance().state.selectedMap)));
}

// Ends here only when the load could not happen (the menu stays): Play may try again.
Routine MenuManager::LoadMission(int sceneIndex) {
  co_await levelLoader.Loading(sceneIndex);
  missionLoading_ = false;
}

void MenuManager::LevelsMenu() {
  // The maps are set up before the slide begins, so the page is already filled when it comes into
  // view.
  levelManager.InitMaps();
  transitionManager.NavigateTo(kLevelPage);
  Click();
}

void MenuManager::BackToHome() {
  transitionManager.NavigateTo(kHomePage);
  Click();
}

// Upgrades and the store share one page and differ in their panels: this turns the upgrade panel
// on, StoreMenu turns it off. The supplies panel keeps whatever state it had.
void MenuManager::UpgradeMenu() {
  SetActive(weaponUpgradePanel.Get(), true);
  SetActive(weaponPanel.Get(), false);
  transitionManager.NavigateTo(kStorePage);
  Click();
}

void MenuManager::StoreMenu() {
  SetActive(weaponUpgradePanel.Get(), false);
  SetActive(weaponPanel.Get(), false);
  SetActive(suppliesPanel.Get(), false);
  transitionManager.NavigateTo(kStorePage);
  Click();
}

// Stays on the level page, so nothing slides. The start button is switched off along with the
// panel change, and the cleared flag is saved at once so that it survives a quit.
void MenuManager::BackToLevelPanel() {
  levelManager.SpawnMapPanel();
  levelManager.SetStartButtonState(false);
  SaveManager::Instance().state.isMapSelectedFirstTime = false;
  SaveManager::Instance().Save();
}

// This and the next three handlers make no unlock check of their own; the click sounds whatever
// the LevelManager does with the choice.
void MenuManager::CompainLevel() {
  levelManager.OnSelectCompainLevel();
  Click();
}

void MenuManager::WeaponTrailLevel() {
  levelManager.OnSelectWeaponTrailLevel();
  Click();
}

void MenuManager::ExtraMissionLevel() {
  levelManager.OnSelectExtraMissionLevel();
  Click();
}

void MenuManager::SuperMissionLevel() {
  levelManager.OnSelectSuperZombieLevel();
  Click();
}

void MenuManager::NextMap() {
  levelManager.NextMap();
  Click();
}

void MenuManager::PreviousMap() {
  levelManager.PreviousMap();
  Click();
}

void MenuManager::ShowExitPanel(bool isShow) { SetActive(exitPanel.Get(), isShow); }

// The flag is cleared together with the panel. If it stayed true, the next Escape would flip it to
// false and hide a panel that is already hidden; now it flips to true and opens it.
void MenuManager::HideExitPanel() {
  isShowingExitPanel_ = false;
  ShowExitPanel(false);
}

void MenuManager::CloseGame() { Engine::Current().RequestQuit(); }

void MenuManager::ShowVideoPanel() { SetActive(videoAdPanel.Get(), true); }

void MenuManager::CloseVideoPanel() { SetActive(videoAdPanel.Get(), false); }

void MenuManager::VideoPopUps(Entity* dialog, bool isShow) { SetActive(dialog, isShow); }

// The greeting and the offer replace each other: true shows the greeting and hides the offer,
// false restores the pair as Start leaves it.
void MenuManager::SetVideoAdGreetingDialog(bool isShow) {
  SetActive(videoGreetingPopupDialog.Get(), isShow);
  SetActive(videoAdPopupDialog.Get(), !isShow);
}

void MenuManager::SetEnergyFailedDialog(bool isShow) { SetActive(energyFailedDialog.Get(), isShow); }

void MenuManager::FncShowPanel(Entity* panel, bool isOn) { SetActive(panel, isOn); }

// The amount is written before the panel appears, so an old number is not shown. Without a text
// field the panel still opens.
void MenuManager::FncUpdateExtraRewardValue(int val) {
  if (TxtExtraRewardValue) TxtExtraRewardValue->SetText(std::to_string(val));
  SetActive(PnlExtraCashReceived.Get(), true);
}

// The three link buttons share OpenLink, so a failed one leaves a warning in the log and the menu
// as it was.
void MenuManager::PrivacyPolicy() { OpenLink(ProductInfo::LinkPrivacyPolicy); }

void MenuManager::MoreGames() { OpenLink(ProductInfo::LinkMoreGames); }

void MenuManager::RateUs() { OpenLink(ProductInfo::LinkRateUs); }
