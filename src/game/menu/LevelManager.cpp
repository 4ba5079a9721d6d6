#include "game/menu/LevelManager.h"

#include <algorithm>
#include <functional>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/MapsList.h"
#include "game/content/WeaponsList.h"
#include "game/core/SaveManager.h"
#include "platform/random/Random.h"

namespace {

constexpr float kSelectedScale = 1.125f;

SaveState& Record() { return SaveManager::Instance().state; }
void Save() { SaveManager::Instance().Save(); }

void SetActive(Entity* entity, bool active) {
  if (entity) entity->SetActive(active);
}

void SetInteractable(Button* button, bool value) {
  if (button) button->interactable = value;
}

void SetText(Text* field, std::string value) {
  if (field) field->SetText(std::move(value));
}

void SetPicture(Image* image, const std::shared_ptr<Sprite>& picture) {
  if (image) image->sprite = picture;
}

Button* ButtonOf(Image* image) { return image ? image->entity().Get<Button>() : nullptr; }

Entity* ChildAt(Entity* panel, int index) {
  if (!panel || index < 0 || index >= static_cast<int>(panel->children().size())) return nullptr;
  return panel->children()[index];
}

}  // namespace

void LevelManager::Reflect(TypeBuilder<LevelManager>& t) {
  t.Field("trailSceneUnlockNumber", &LevelManager::trailSceneUnlockNumber)
      .Field("extraMissionSceneUnlockNumber", &LevelManager::extraMissionSceneUnlockNumber)
      .Field("superZombieSceneUnlockNumber", &LevelManager::superZombieSceneUnlockNumber)
      .Field("mapListObject", &LevelManager::mapListObject)
      .Field("primaryWeaponList", &LevelManager::primaryWeaponList)
      .Field("mapContainer", &LevelManager::mapContainer)
      .Field("mapTitleText", &LevelManager::mapTitleText)
      .Field("levelLockPanel", &LevelManager::levelLockPanel)
      .Field("nextButton", &LevelManager::nextButton)
      .Field("previousButton", &LevelManager::previousButton)
      .Field("levelInfoText", &LevelManager::levelInfoText)
      .Field("goldRewardText", &LevelManager::goldRewardText)
      .Field("cashRewardText", &LevelManager::cashRewardText)
      .Field("levelCounterText", &LevelManager::levelCounterText)
      .Field("trailLevelCounterText", &LevelManager::trailLevelCounterText)
      .Field("compaignButtonImage", &LevelManager::compaignButtonImage)
      .Field("weaponTrailButtonImage", &LevelManager::weaponTrailButtonImage)
      .Field("extraMissionButtonImage", &LevelManager::extraMissionButtonImage)
      .Field("superZombieButtonImage", &LevelManager::superZombieButtonImage)
      .Field("alpha", &LevelManager::alpha, {0.0f, 1.0f})
      .Field("defaultColor", &LevelManager::defaultColor)
      .Field("selectedLevelColor", &LevelManager::selectedLevelColor)
      .Field("disableButtonSprite", &LevelManager::disableButtonSprite)
      .Field("enableButtonSprite", &LevelManager::enableButtonSprite)
      .Field("panelParentObject", &LevelManager::panelParentObject)
      .Field("mapButtonsPanel", &LevelManager::mapButtonsPanel)
      .Field("levelButtonOutline", &LevelManager::levelButtonOutline)
      .Field("map_Objects", &LevelManager::map_Objects)
      .Field("playButton", &LevelManager::playButton)
      .Field("selectedMapId", &LevelManager::selectedMapId);
}

// --- catalogue and progress -------------------------------------------------------------

int LevelManager::MapCount() const { return mapListObject ? static_cast<int>(mapListObject->SoMaps.size()) : 0; }

const SO_Map* LevelManager::Map() const {
  if (currentMap < 0 || currentMap >= MapCount()) return nullptr;
  return mapListObject->SoMaps[currentMap].get();
}

int LevelManager::UnlockedLevelOf(int map) {
  const int stored = SaveManager::Instance().GetUnlockedMapCurrentLevel(map);
  const int levels = (map >= 0 && map < MapCount() && mapListObject->SoMaps[map])
                         ? static_cast<int>(mapListObject->SoMaps[map]->mapLevels.size())
                         : 0;
  const int kept = std::clamp(stored, 0, std::max(levels - 1, 0));
  if (kept != stored && std::find(clampedMaps_.begin(), clampedMaps_.end(), map) == clampedMaps_.end()) {
    clampedMaps_.push_back(map);
    Log::Warning("Map " + std::to_string(map) + " has levels 0 to " + std::to_string(levels - 1) +
                 "; the stored unlocked level " + std::to_string(stored) + " is read as " + std::to_string(kept));
  }
  return kept;
}

int LevelManager::GetCurrentLevelOfMap() {
  currentLevel = UnlockedLevelOf(currentMap);
  return currentLevel;
}

bool LevelManager::IsTrailSceneUnlocked() const {
  return SaveManager::Instance().GetTrailScene(currentMap) >= trailSceneUnlockNumber;
}

bool LevelManager::IsExtraMissionUnlocked() const {
  return SaveManager::Instance().GetExtraScene(currentMap) >= extraMissionSceneUnlockNumber;
}

bool LevelManager::IsSuperZombieSceneUnlocked() const {
  return SaveManager::Instance().GetSuperZombieScene(currentMap) >= superZombieSceneUnlockNumber;
}

Entity* LevelManager::ButtonPanelOf(int map) const {
  return map >= 0 && map < static_cast<int>(map_Objects.size()) ? map_Objects[map].buttonPanel.Get() : nullptr;
}

Entity* LevelManager::ParentPanelOf(int map) const {
  return map >= 0 && map < static_cast<int>(map_Objects.size()) ? map_Objects[map].parentPanel.Get() : nullptr;
}

// --- opening the level menu -------------------------------------------------------------

void LevelManager::InitMaps() {
  SetStartButtonState(false);
  currentMap = 0;
  trailSceneButton = ButtonOf(weaponTrailButtonImage.Get());
  extraSceneButton = ButtonOf(extraMissionButtonImage.Get());
  superZombieSceneButton = ButtonOf(superZombieButtonImage.Get());
  MapInfo();
  LevelInfo();
  SetKindButtonsInteractable();
  ResetButtonSprite();
  RefreshTrailText();
  NextButtonState();
  PreviousButtonState();
  InitNewMapSystem();
  Save();
}

void LevelManager::SetKindButtonsInteractable() {
  SetInteractable(trailSceneButton.Get(), IsTrailSceneUnlocked());
  SetInteractable(extraSceneButton.Get(), IsExtraMissionUnlocked());
  SetInteractable(superZombieSceneButton.Get(), IsSuperZombieSceneUnlocked());
}

void LevelManager::RefreshTrailText() {
  SetTrailLevelCounterText("Level Will Unlock After playing", IsTrailSceneUnlocked(), "Mission");
}

void LevelManager::MapInfo() {
  Log::Info("currentMap= " + std::to_string(currentMap));
  if (const SO_Map* map = Map()) SetText(mapTitleText.Get(), map->mapTitle);
  MapStatus(currentMap);
}

// unlockedMap is compared as a plain number here, not read as the bit set it is elsewhere.
void LevelManager::MapStatus(int index) { SetActive(levelLockPanel.Get(), Record().unlockedMap < index); }

void LevelManager::LevelInfo() {
  const int u = GetCurrentLevelOfMap();
  const SO_Map* map = Map();
  if (!map || map->mapLevels.empty()) return;
  const Level& level = map->mapLevels[u];
  SetText(levelCounterText.Get(), std::to_string(u + 1) + " / " + std::to_string(map->mapLevels.size()));
  SetText(levelInfoText.Get(), level.levelDetails);
  SetText(goldRewardText.Get(), std::to_string(level.gold));
  SetText(cashRewardText.Get(), std::to_string(level.cash));
}

void LevelManager::ResetLevelInfo() { SetText(levelInfoText.Get(), ""); }

void LevelManager::ResetButtonSprite() {
  const SO_Map* map = Map();
  if (!map || !mapListObject) return;
  const auto& locked = mapListObject->lockButtonSprite;
  SetPicture(superZombieButtonImage.Get(), IsSuperZombieSceneUnlocked() ? map->superZombieButtonSprite : locked);
  SetPicture(extraMissionButtonImage.Get(), IsExtraMissionUnlocked() ? map->extraMisstionButtonSprite : locked);
  SetPicture(weaponTrailButtonImage.Get(), IsTrailSceneUnlocked() ? map->weaponTrailButtonSprite : locked);
  SetPicture(compaignButtonImage.Get(), map->compaignButtonSprite);
}

void LevelManager::SetTrailLevelCounterText(const std::string& startMsg, bool isUnlocked, const std::string& lastMsg) {
  if (isUnlocked) {
    SetText(trailLevelCounterText.Get(), "");
    return;
  }
  const int left = trailSceneUnlockNumber - SaveManager::Instance().GetTrailScene(currentMap);
  SetText(trailLevelCounterText.Get(), startMsg + " " + std::to_string(left) + " " + lastMsg);
}

void LevelManager::NextButtonState() {
  if (nextButton) nextButton->entity().SetActive(currentMap + 1 != MapCount());
}

void LevelManager::PreviousButtonState() {
  if (previousButton) previousButton->entity().SetActive(currentMap != 0);
}

// --- the map browser -----------------------------------------------------------------------

void LevelManager::NextMap() {
  if (currentMap < MapCount() - 1) ++currentMap;
  ShowMap();
}

void LevelManager::PreviousMap() {
  if (currentMap > 0) --currentMap;
  ShowMap();
}

void LevelManager::ShowMap() {
  MapInfo();
  LevelInfo();
  ResetButtonSprite();
  SetInteractable(playButton.Get(), false);
  ResetLevelInfo();
  NextButtonState();
  PreviousButtonState();
  SetKindButtonsInteractable();
  RefreshTrailText();
}

// --- level buttons and the map panel ------------------------------------------------------

void LevelManager::InitNewMapSystem() {
  InitButtons(ButtonPanelOf(0));
  if (selectedMapId < 0) {
    SpawnMapPanel();
    InitMapButtons();
  } else {
    InitButtons(ButtonPanelOf(selectedMapId));
  }
  SetActive(levelButtonOutline.Get(), false);
}

void LevelManager::Attach(Button* button, std::function<void()> handler) {
  auto kept = std::find_if(handlers_.begin(), handlers_.end(), [&](const AttachedHandler& h) { return h.button.Get() == button; });
  if (kept != handlers_.end()) {
    button->onClick.RemoveListener(kept->id);
    handlers_.erase(kept);
  }
  handlers_.push_back({button, button->onClick.AddListener(std::move(handler))});
}

void LevelManager::Highlight(Entity* levelButton, bool selected) {
  if (!levelButton) return;
  levelButton->transform().SetLocalScale(glm::vec3(selected ? kSelectedScale : 1.0f));
  if (auto* image = levelButton->Get<Image>()) image->color = selected ? selectedLevelColor : defaultColor;
}

void LevelManager::InitButtons(Entity* panel) {
  if (!panel) return;
  const std::vector<Entity*> children = panel->children();
  const int u = UnlockedLevelOf(currentMap);
  for (int i = 0; i < static_cast<int>(children.size()); ++i) {
    Button* b = children[i]->Get<Button>();
    if (!b) continue;
    auto* picture = children[i]->Get<Image>();
    if (u < i) {
      b->interactable = false;
      if (disableButtonSprite) SetPicture(picture, disableButtonSprite);
    } else {
      b->interactable = true;
      if (enableButtonSprite) SetPicture(picture, enableButtonSprite);
      Highlight(children[i], i == u);
    }
    Attach(b, [this, i, b] { OnLevelSelect(i, b); });
  }
  currentLevel = u;
  SetStartButtonState(true);
}

void LevelManager::SetStartButtonState(bool isActive) {
  if (!playButton) return;
  playButton->interactable = isActive;
  if (isActive) playButton->entity().SetActive(true);
}

void LevelManager::SpawnMapPanel() {
  if (!panelParentObject) return;
  if (playButton) playButton->entity().SetActive(false);
  panelParentObject->SetActive(true);
  for (const MapButtonsClass& map : map_Objects) SetActive(map.parentPanel.Get(), false);
}

void LevelManager::InitMapButtons() {
  OpenPreviousSelectedMapPanel();
  if (!mapButtonsPanel) return;
  const std::vector<Entity*> children = mapButtonsPanel->children();
  for (int k = 0; k < static_cast<int>(children.size()); ++k) {
    if (Button* b = children[k]->Get<Button>()) Attach(b, [this, k] { OnMapSelect(k); });
  }
}

void LevelManager::OpenPreviousSelectedMapPanel() {
  if (!Record().isMapSelectedFirstTime) return;
  SetActive(panelParentObject.Get(), false);
  SetActive(ParentPanelOf(currentMap), true);
  InitButtons(ButtonPanelOf(currentMap));
  currentLevel = UnlockedLevelOf(currentMap);
}

void LevelManager::OnMapSelect(int i) {
  if (i < 0 || i >= MapCount()) {
    Log::Warning("Map button " + std::to_string(i) + " has no map in the catalogue; ignored");
    return;
  }
  currentMap = i;
  SetActive(panelParentObject.Get(), false);
  SetActive(ParentPanelOf(i), true);
  InitButtons(ButtonPanelOf(i));
  SetActive(levelButtonOutline.Get(), false);
  Record().isMapSelectedFirstTime = true;
  currentLevel = UnlockedLevelOf(i);
}

void LevelManager::OnLevelSelect(int i, Button* /*b*/) {
  Entity* panel = ButtonPanelOf(currentMap);
  currentLevel = i;
  const int u = UnlockedLevelOf(currentMap);
  for (Entity* previous : {ChildAt(panel, Record().selectedLevel), ChildAt(panel, u)}) Highlight(previous, false);
  Highlight(ChildAt(panel, i), true);
  Record().selectedLevel = i;
  Save();
  SetStartButtonState(true);
}

void LevelManager::ButtonStatus(Button* button, bool status) { SetInteractable(button, status); }

void LevelManager::LevelSelectionOutline(Button* b) {
  if (!levelButtonOutline || !b) return;
  levelButtonOutline->SetParent(&b->entity(), false);
  levelButtonOutline->transform().SetLocalPosition(glm::vec3(0.0f));
  if (auto* image = levelButtonOutline->Get<Image>()) image->color.a = alpha;
  levelButtonOutline->SetActive(true);
}

void LevelManager::ShowError(const std::string& /*message*/) {}

void LevelManager::UnlockNewLevel() {}

// --- mission kinds ---------------------------------------------------------------------------

// The flags are stored by StartGame, not here.
void LevelManager::ChooseKind(bool compain, bool trail, bool extra, bool superZombie) {
  SaveState& record = Record();
  record.isCompainMissionSelected = compain;
  record.isTrailMissionSelected = trail;
  record.isExtraMissionSelected = extra;
  record.isSuperZombieMissionSelected = superZombie;
  SetInteractable(playButton.Get(), true);
}

void LevelManager::OnSelectCompainLevel() {
  ResetButtonSprite();
  if (const SO_Map* map = Map()) SetPicture(compaignButtonImage.Get(), map->compaignButtonSprite);
  LevelInfo();
  ChooseKind(true, false, false, false);
}

void LevelManager::OnSelectWeaponTrailLevel() {
  ResetButtonSprite();
  if (const SO_Map* map = Map()) SetPicture(weaponTrailButtonImage.Get(), map->weaponTrailButtonSprite);
  Record().isTrailMissionSelected = true;
  SetTrailMissionRandomWeapon();
  ResetLevelInfo();
  ChooseKind(false, true, false, false);
}

void LevelManager::OnSelectExtraMissionLevel() {
  ResetButtonSprite();
  if (const SO_Map* map = Map()) SetPicture(extraMissionButtonImage.Get(), map->extraMisstionButtonSprite);
  ResetLevelInfo();
  ChooseKind(false, false, true, false);
}

void LevelManager::OnSelectSuperZombieLevel() {
  ResetButtonSprite();
  if (const SO_Map* map = Map()) SetPicture(superZombieButtonImage.Get(), map->superZombieButtonSprite);
  ResetLevelInfo();
  ChooseKind(false, false, false, true);
}

void LevelManager::SetTrailMissionRandomWeapon() {
  if (!primaryWeaponList) return;
  SaveState& record = Record();
  if (record.isTrailMissionCompleted && IsTrailSceneUnlocked()) {
    SelectTrialRandomWeapon();
  } else if (record.isFirstTimeTrialMission) {
    record.isFirstTimeTrialMission = false;
    SelectTrialRandomWeapon();
  }
}

// The drawn index is kept whatever weapon it names, as long as the list sells any
// weapon for gold at all.
void LevelManager::SelectTrialRandomWeapon() {
  const auto& weapons = primaryWeaponList->weapons;
  const int r = platform::DefaultRandom().Range(0, static_cast<int32_t>(weapons.size()));
  const bool anyForGold = std::any_of(weapons.begin(), weapons.end(),
                                      [](const WeaponInfo& w) { return w.buyWith == WeaponBuyWith::Gold; });
  if (anyForGold) Record().trailMissionSelectedWeapon = r;
}

// --- Play -------------------------------------------------------------------------------------

void LevelManager::StartGame() {
  SaveState& record = Record();
  if (IsTrailSceneUnlocked()) record.currentTrailScene = 0;
  record.selectedLevel = currentLevel;
  record.selectedMap = currentMap;
  Save();
}
