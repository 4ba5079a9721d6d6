#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Reflection.h"
#include "game/content/MapButtonsClass.h"

class Button;
class Image;
class MapsList;
class SO_Map;
class Sprite;
class Text;
class WeaponsList;

// The menu's map and level choice: the map browser (one map at a time, with arrows),
// the map panel (one button per map, each opening that map's level panel), the four
// mission kinds and what each needs unlocked, and the weapon lent for the weapon trial.
// Held by the menu controller, configured in the scene; Play stores the choice in the
// player record through StartGame.
class LevelManager {
 public:
  static void Reflect(TypeBuilder<LevelManager>& t);

  void InitMaps();
  void OnSelectCompainLevel();
  void OnSelectWeaponTrailLevel();
  void OnSelectExtraMissionLevel();
  void OnSelectSuperZombieLevel();
  void NextMap();
  void PreviousMap();
  void StartGame();
  void SpawnMapPanel();
  void SetStartButtonState(bool isActive);
  void OnMapSelect(int i);
  void OnLevelSelect(int i, Button* b);

  bool IsTrailSceneUnlocked() const;
  bool IsExtraMissionUnlocked() const;
  bool IsSuperZombieSceneUnlocked() const;

  void MapInfo();
  void LevelInfo();
  void ResetLevelInfo();
  void MapStatus(int index);
  int GetCurrentLevelOfMap();
  void ResetButtonSprite();
  void SetTrailLevelCounterText(const std::string& startMsg, bool isUnlocked, const std::string& lastMsg);
  void NextButtonState();
  void PreviousButtonState();
  void InitNewMapSystem();
  void InitButtons(Entity* panel);
  void InitMapButtons();
  void OpenPreviousSelectedMapPanel();
  void SetTrailMissionRandomWeapon();
  void SelectTrialRandomWeapon();
  void ButtonStatus(Button* button, bool status);
  void LevelSelectionOutline(Button* b);
  void ShowError(const std::string& message);
  void UnlockNewLevel();

  int32_t currentMap = 0;
  int32_t currentLevel = 0;

 private:
  const SO_Map* Map() const;
  int MapCount() const;
  // The map's level u, kept inside the catalogue: a stored level past the map's last
  // (an edited or foreign record) is read as the last one, with a log line.
  int UnlockedLevelOf(int map);
  Entity* ButtonPanelOf(int map) const;
  Entity* ParentPanelOf(int map) const;
  void SetKindButtonsInteractable();
  void RefreshTrailText();
  void ShowMap();
  void Highlight(Entity* levelButton, bool selected);
  void ChooseKind(bool compain, bool trail, bool extra, bool superZombie);

  int32_t trailSceneUnlockNumber = 6;
  int32_t extraMissionSceneUnlockNumber = 4;
  int32_t superZombieSceneUnlockNumber = 10;
  std::shared_ptr<MapsList> mapListObject;
  std::shared_ptr<WeaponsList> primaryWeaponList;
  Ref<Entity> mapContainer;
  Ref<Text> mapTitleText;
  Ref<Entity> levelLockPanel;
  Ref<Button> nextButton;
  Ref<Button> previousButton;
  Ref<Text> levelInfoText;
  Ref<Text> goldRewardText;
  Ref<Text> cashRewardText;
  Ref<Text> levelCounterText;
  Ref<Text> trailLevelCounterText;
  Ref<Image> compaignButtonImage;
  Ref<Image> weaponTrailButtonImage;
  Ref<Image> extraMissionButtonImage;
  Ref<Image> superZombieButtonImage;
  float alpha = 0.2f;
  glm::vec4 defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 selectedLevelColor{0.0f, 1.0f, 0.0f, 1.0f};
  std::shared_ptr<Sprite> disableButtonSprite;
  std::shared_ptr<Sprite> enableButtonSprite;
  Ref<Entity> panelParentObject;
  Ref<Entity> mapButtonsPanel;
  Ref<Entity> levelButtonOutline;
  std::vector<MapButtonsClass> map_Objects;
  Ref<Button> playButton;
  Ref<Button> trailSceneButton;
  Ref<Button> extraSceneButton;
  Ref<Button> superZombieSceneButton;
  int32_t selectedMapId = 0;

  // The click handlers attached to the level and map buttons, one per button: preparing
  // a panel again replaces a button's handler instead of stacking another.
  struct AttachedHandler {
    Ref<Button> button;
    int id = 0;
  };
  void Attach(Button* button, std::function<void()> handler);
  std::vector<AttachedHandler> handlers_;
  std::vector<int> clampedMaps_;  // maps whose stored level was out of range, logged once each
};
