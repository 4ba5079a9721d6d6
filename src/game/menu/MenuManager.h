#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "game/frontend/Loader.h"
#include "game/menu/LevelManager.h"
#include "game/menu/TransitionManager.h"

class Text;

// The menu scene's controller: answers every menu button (Play, the page switches, the
// mission kinds and map arrows, the exit panel on the back key, the rewarded-video
// panels, the outside links), slides the pages each frame and starts the chosen mission
// behind the loading screen. Its buttons call these operations through scene events.
class MenuManager : public Component {
 public:
  static void Reflect(TypeBuilder<MenuManager>& t);
  void Start() override;
  void Update() override;

  void Play();
  void LevelsMenu();
  void BackToHome();
  void UpgradeMenu();
  void StoreMenu();
  void BackToLevelPanel();
  void CompainLevel();
  void WeaponTrailLevel();
  void ExtraMissionLevel();
  void SuperMissionLevel();
  void NextMap();
  void PreviousMap();
  void ShowExitPanel(bool isShow);
  void HideExitPanel();
  void CloseGame();
  void ShowVideoPanel();
  void CloseVideoPanel();
  void VideoPopUps(Entity* dialog, bool isShow);
  void SetVideoAdGreetingDialog(bool isShow);
  void SetEnergyFailedDialog(bool isShow);
  void FncShowPanel(Entity* panel, bool isOn);
  void FncUpdateExtraRewardValue(int val);
  void PrivacyPolicy();
  void MoreGames();
  void RateUs();

  bool isShowingExitPanel() const { return isShowingExitPanel_; }

  LevelManager levelManager;
  TransitionManager transitionManager;
  Ref<Entity> PnlExtraCashReceived;
  Ref<Text> TxtExtraRewardValue;

 private:
  Routine LoadMission(int sceneIndex);
  void NoteRecordOutsideTheCatalogue() const;

  Ref<Entity> weaponUpgradePanel;
  Ref<Entity> weaponPanel;
  Ref<Entity> suppliesPanel;
  Ref<Entity> videoAdPanel;
  Ref<Entity> exitPanel;
  Ref<Entity> videoAdPopupDialog;
  Ref<Entity> videoGreetingPopupDialog;
  Ref<Entity> energyFailedDialog;
  Loader levelLoader;
  bool isShowingExitPanel_ = false;
  // Set from Play until its load ends: a second press (the same frame, or while the
  // loading screen is up) neither spends energy again nor starts a second load.
  bool missionLoading_ = false;
};
