// The upgrade panel of the weapons manager: the selected primary and secondary weapons,
// one at a time, each with four tracks (power, zoom, stability, capacity).
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/MapsList.h"
#include "game/content/WeaponsList.h"
#include "game/core/SaveManager.h"
#include "game/economy/store/StoreWidgets.h"
#include "game/economy/store/WeaponsManager.h"

using StoreWidgets::Decimal;
using StoreWidgets::SetActive;
using StoreWidgets::SetText;
using StoreWidgets::Whole;

// One upgrade track: the save manager's operations on it and the catalogue's step and maximum.
template <class N>
struct UpgradeRule {
  // Creates the track's starting level for a weapon. Upgrade calls it before paying, so a payment
  // does not meet a track without a level.
  void (SaveManager::*startLevel)(const WeaponsList&, int);
  int (SaveManager::*level)(const WeaponsList&, int) const;
  // Takes the payment, despite the names of the functions bound here. False means the upgrade was
  // refused, and Upgrade then stores no new value.
  bool (SaveManager::*pay)(const WeaponsList&, int);
  // Not a const member function, unlike level, so callers need a mutable SaveManager even to read
  // a value.
  N (SaveManager::*actual)(const WeaponsList&, int);
  // Expects the new total, not the increment: Upgrade passes the actual value plus the step.
  void (SaveManager::*store)(const WeaponsList&, int, N);
  // The step and the maximum are pointers to members, so one rule serves every weapon of the
  // catalogue. Both have the same type, so swapping them in an initializer would still compile.
  N WeaponInfo::*step;
  N WeaponInfo::*maximum;
};

namespace {

// The initializers follow the member order of UpgradeRule: start level, level, pay, actual, store,
// step, maximum.
const UpgradeRule<int32_t> kPower{&SaveManager::SetPowerStartUpgradeLevel,
                                  &SaveManager::GetPowerUpgradeLevel,
                                  &SaveManager::CanUpgradePower,
                                  &SaveManager::GetWeaponPowerActualValue,
                                  &SaveManager::SetWeaponPowerActualValue,
                                  &WeaponInfo::powerUpgradeValue,
                                  &WeaponInfo::maxPower};
// Zoom is the one track with fractional values, which is why the rule is a template over its
// number type.
const UpgradeRule<float> kZoom{&SaveManager::SetZoomStartUpgradeLevel,
                               &SaveManager::GetZoomUpgradeLevel,
                               &SaveManager::CanUpgradeZoom,
                               &SaveManager::GetWeaponZoomActualValue,
                               &SaveManager::SetWeaponZoomActualValue,
                               &WeaponInfo::zoomUpgradeValue,
                               &WeaponInfo::maxZoom};
const UpgradeRule<int32_t> kStability{&SaveManager::SetStabilityStartUpgradeLevel,
                                      &SaveManager::GetStabilityUpgradeLevel,
                                      &SaveManager::CanUpgradeStability,
                                      &SaveManager::GetWeaponStabilityActualValue,
                                      &SaveManager::SetWeaponStabilityActualValue,
                                      &WeaponInfo::stabilityUpgradeValue,
                                      &WeaponInfo::maxStability};
const UpgradeRule<int32_t> kCapacity{&SaveManager::SetCapacityStartUpgradeLevel,
                                     &SaveManager::GetCapacityUpgradeLevel,
                                     &SaveManager::CanUpgradeCapacity,
                                     &SaveManager::GetWeaponCapacityActualValue,
                                     &SaveManager::SetWeaponCapacityActualValue,
                                     &WeaponInfo::capacityUpgradeValue,
                                     &WeaponInfo::maxCapacity};

// Every track of the weapon starts at level 1 unless it exists already (power, capacity,
// stability, zoom, the order the panel has always created them in).
void StartLevels(const WeaponsList& list, int weapon) {
  SaveManager& save = SaveManager::Instance();
  save.SetPowerStartUpgradeLevel(list, weapon);
  save.SetCapacityStartUpgradeLevel(list, weapon);
  save.SetStabilityStartUpgradeLevel(list, weapon);
  save.SetZoomStartUpgradeLevel(list, weapon);
}

// Compares the saved value, not the level, with the catalogue's maximum. The comparison is strict:
// with a maximum of 100, a value of 95 leaves the track open and 100 closes it. The weapon index
// is not checked here, so callers must pass one inside the list.
template <class N>
bool BelowMaximum(const UpgradeRule<N>& rule, const WeaponsList& list, int weapon) {
  SaveManager& save = SaveManager::Instance();
  return (save.*rule.actual)(list, weapon) < list.weapons[static_cast<size_t>(weapon)].*rule.maximum;
}

}  // namespace

// Opens the panel on the primary weapon, with only the next arrow visible. The return value of
// WeaponOnShow decides whether there is a weapon to set the arrows for.
void WeaponsManager::InitWeaponUpgrades() {
  if (!primaryWeaponsList) return;
  ShowUpgradeWeapon(primaryWeaponsList, SaveManager::Instance().state.selectedPrimaryWeapon);
  if (!WeaponOnShow()) return;
  SetActive(previousUpgradeWeaponButton, false);
  SetActive(nextUpgradeWeaponButton, true);
  // The secondary weapon's tracks are created now, although it is not on show yet. The emptiness
  // check comes first because SelectionInList falls back to weapon 0, which an empty list does not
  // have.
  if (secondaryWeaponsList && !secondaryWeaponsList->weapons.empty()) {
    StartLevels(*secondaryWeaponsList,
                SelectionInList(*secondaryWeaponsList, SaveManager::Instance().state.selectedSecondaryWeapon));
  }
  SetInsufficientDialog(false);
}

// The panel has just two positions, primary and secondary, so moving on hides the next arrow and
// brings back the previous one. PreviousUpgradeWeapon is the mirror image.
void WeaponsManager::NextUpgradeWeapon() {
  if (!secondaryWeaponsList) return;
  Log::Info(Whole(currentPowerUpgradeLevel) + ": PowerUpgrade Level");
  ShowUpgradeWeapon(secondaryWeaponsList, SaveManager::Instance().state.selectedSecondaryWeapon);
  if (!WeaponOnShow() || !nextUpgradeWeaponButton) return;
  SetActive(previousUpgradeWeaponButton, true);
  SetActive(nextUpgradeWeaponButton, false);
}

void WeaponsManager::PreviousUpgradeWeapon() {
  if (!primaryWeaponsList) return;
  ShowUpgradeWeapon(primaryWeaponsList, SaveManager::Instance().state.selectedPrimaryWeapon);
  if (!WeaponOnShow()) return;
  Log::Info(Whole(currentPowerUpgradeLevel) + ": Power Upgrade Level");
  if (!previousUpgradeWeaponButton) return;
  SetActive(previousUpgradeWeaponButton, false);
  SetActive(nextUpgradeWeaponButton, true);
}

// Shows the list's selected weapon on the panel. Its tracks are created here as well as on
// opening: a panel shown without being opened must never offer an upgrade at level 0, which
// would cost nothing.
void WeaponsManager::ShowUpgradeWeapon(const std::shared_ptr<WeaponsList>& list, int32_t& storedSelection) {
  // This must come before SelectionInList and the weapon lookups below, which need at least one
  // entry. No member has been changed at this point.
  if (list->weapons.empty()) {
    Log::Error("The " + list->name + " list has no weapons; nothing to upgrade");
    return;
  }
  // The selection arrives by reference to the save record, so an index outside the list is
  // corrected there as well as on the panel.
  selectedWeapon = currentWeapon = SelectionInList(*list, storedSelection);
  // Set together with currentWeapon before the calls below, because WeaponOnShow and
  // UpgradeButtonStatus read these members rather than the parameters.
  selectedWeaponList = list;
  StartLevels(*list, currentWeapon);
  SetWeaponUpgradeInfo(*list, currentWeapon);
  UpgradeButtonStatus();
  // The result needs no null check: the list is set and not empty, and the selection has been
  // brought inside it.
  ShowUpgradeWeaponObject(WeaponOnShow()->weaponSprite);
  // The levels must be read after StartLevels has created them and before the cost texts, which
  // are computed from these fields.
  GrabeUpgradeLevel(*list);
  SetUpgradeCostTexts();
  SetUpgradeCashOrGoldIcon(*list, currentWeapon);
}

void WeaponsManager::ShowUpgradeWeaponObject(const std::shared_ptr<Sprite>& currentWeaponSprite) {
  StoreWidgets::ShowWeaponPicture(weaponImage_UpgradePanel, currentWeaponSprite);
}

// Shows the saved values of the weapon, upgrades included, rather than catalogue figures. Zoom
// gets an \"x\" and stability a \"%\". The index must lie inside the list.
void WeaponsManager::SetWeaponUpgradeInfo(const WeaponsList& weaponList, int current) {
  SaveManager& save = SaveManager::Instance();
  SetText(weaponUpgradeTitleText, weaponList.weapons[static_cast<size_t>(current)].weaponName);
  SetText(weaponUpgradeActualPowerText, Whole(save.GetWeaponPowerActualValue(weaponList, current)));
  SetText(weaponUpgradeActualZoomText, Decimal(save.GetWeaponZoomActualValue(weaponList, current)) + "x");
  SetText(weaponUpgradeActualStabilityText, Whole(save.GetWeaponStabilityActualValue(weaponList, current)) + "%");
  SetText(weaponUpgradeActualCapacityText, Whole(save.GetWeaponCapacityActualValue(weaponList, current)));
}

// Reads the levels for currentWeapon, not for an index passed in, so that member must already
// belong to the given list.
void WeaponsManager::GrabeUpgradeLevel(const WeaponsList& sl) {
  const SaveManager& save = SaveManager::Instance();
  currentPowerUpgradeLevel = save.GetPowerUpgradeLevel(sl, currentWeapon);
  currentZoomUpgradeLevel = save.GetZoomUpgradeLevel(sl, currentWeapon);
  currentStabilityUpgradeLevel = save.GetStabilityUpgradeLevel(sl, currentWeapon);
  currentCapacityUpgradeLevel = save.GetCapacityUpgradeLevel(sl, currentWeapon);
}

void WeaponsManager::SetUpgradeCostTexts() {
  SetUpgradeCostText(powerUpgradeCostText, currentPowerUpgradeLevel);
  SetUpgradeCostText(zoomUpgradeCostText, currentZoomUpgradeLevel);
  SetUpgradeCostText(stabilityUpgradeCostText, currentStabilityUpgradeLevel);
  SetUpgradeCostText(capacityUpgradeCostText, currentCapacityUpgradeLevel);
}

// The price grows in proportion to the level: at a unit cost of 200, level 1 shows 200 and level 3
// shows 600. The weapon's own currency picks which unit cost applies.
void WeaponsManager::SetUpgradeCostText(const Ref<Text>& text, int upgradeLevel) {
  const ::WeaponInfo* weapon = WeaponOnShow();
  if (!weapon) return;
  switch (weapon->buyWith) {
    case WeaponBuyWith::Cash: SetText(text, Whole(upgradeLevel * weapon->weaponCashUpgradeCost)); break;
    case WeaponBuyWith::Gold: SetText(text, Whole(upgradeLevel * weapon->weaponGoldUpgradeCost)); break;
  }
}

// Hides the button of each track that has reached its maximum. It reads the saved values afresh,
// so it has to run again after every stored upgrade.
void WeaponsManager::UpgradeButtonStatus() {
  if (!WeaponOnShow()) return;
  SetActive(powerUpgradeButton, BelowMaximum(kPower, *selectedWeaponList, currentWeapon));
  SetActive(zoomUpgradeButton, BelowMaximum(kZoom, *selectedWeaponList, currentWeapon));
  SetActive(stabilityUpgradeButton, BelowMaximum(kStability, *selectedWeaponList, currentWeapon));
  SetActive(capacityUpgradeButton, BelowMaximum(kCapacity, *selectedWeaponList, currentWeapon));
}

// All four tracks share one icon, since the currency belongs to the weapon and not to the track.
void WeaponsManager::SetUpgradeCashOrGoldIcon(const WeaponsList& weaponList, int selectedOne) {
  const std::shared_ptr<Sprite>& icon = CurrencySprite(weaponList.weapons[static_cast<size_t>(selectedOne)]);
  // The loop goes over pointers so that the widget references themselves are not copied into the
  // list.
  for (const Ref<Image>* image : {&powerUpgradeGoldOrCashIcon, &zoomUpgradeGoldOrCashIcon,
                                  &stabilityUpgradeGoldOrCashIcon, &capacityUpgradeGoldOrCashIcon}) {
    StoreWidgets::ShowAtNativeSize(*image, icon);
  }
}

// The four button handlers differ only in the rule and in the cost text to refresh. They live in
// this file because the header only declares UpgradeRule, while Upgrade needs its full definition.
void WeaponsManager::UpgradePower() { Upgrade(kPower, powerUpgradeCostText); }
void WeaponsManager::UpgradeZoom() { Upgrade(kZoom, zoomUpgradeCostText); }
void WeaponsManager::UpgradeStability() { Upgrade(kStability, stabilityUpgradeCostText); }
void WeaponsManager::UpgradeCapacity() { Upgrade(kCapacity, capacityUpgradeCostText); }

// A track at its maximum takes no money: its button is hidden, but a second press in the
// frame that closed it still arrives.
template <class N>
void WeaponsManager::Upgrade(const UpgradeRule<N>& rule, const Ref<Text>& costText) {
  const ::WeaponInfo* weapon = WeaponOnShow();
  if (!weapon) return;
  const WeaponsList& list = *selectedWeaponList;
  // Checked before any payment, so a closed track returns with nothing spent. The buttons are
  // refreshed to match the saved value.
  if (!BelowMaximum(rule, list, currentWeapon)) {
    Log::Info(weapon->weaponName + " is already at the top of this track; nothing paid");
    UpgradeButtonStatus();
    return;
  }
  SaveManager& save = SaveManager::Instance();
  (save.*rule.startLevel)(list, currentWeapon);
  // Payment comes before the new value is stored. When it is refused, the dialog opens and the
  // weapon's value stays as it was.
  if (!(save.*rule.pay)(list, currentWeapon)) {
    SetInsufficientDialog(true);
    return;
  }
  (save.*rule.store)(list, currentWeapon, (save.*rule.actual)(list, currentWeapon) + weapon->*rule.step);
  save.Save();  // the level and the value are stored at once; the price paid must be too
  RefreshStatistics();
  // The level is read back from the save manager because this function does not update the current
  // level fields. If it is now 3 and the unit cost is 200, the text becomes 600.
  SetUpgradeCostText(costText, (save.*rule.level)(list, currentWeapon));
  UpgradeButtonStatus();
}

// Updates the store panel as well as the upgrade panel, since both show the weapon's values.
// Inside the class, WeaponInfo names this method, so the struct has to be written ::WeaponInfo. A
// list must be on show, as it is dereferenced unchecked.
void WeaponsManager::RefreshStatistics() {
  WeaponInfo(*selectedWeaponList, currentWeapon);
  SetWeaponUpgradeInfo(*selectedWeaponList, currentWeapon);
}

const WeaponUpgrades* WeaponsManager::LevelRequirement(const MapsList& maps, int currentMap, int currentLevel,
                                                       const WeaponsList& weaponList) {
  // The index is tested at both ends before it is used, and the entry itself may be null. With 5
  // maps, indices 0 to 4 pass.
  const bool mapKnown = currentMap >= 0 && currentMap < static_cast<int>(maps.SoMaps.size()) &&
                        maps.SoMaps[static_cast<size_t>(currentMap)];
  if (!mapKnown) return nullptr;
  // Bound by reference on purpose: the function returns a pointer into this data, which a local
  // copy would leave dangling. The pointer is good only while the maps data stays in place.
  const auto& levels = maps.SoMaps[static_cast<size_t>(currentMap)]->mapLevels;
  if (currentLevel < 0 || currentLevel >= static_cast<int>(levels.size())) return nullptr;
  const WeaponUpgrades& required = levels[static_cast<size_t>(currentLevel)].requiredWeaponUgrades;
  // A requirement for the other weapon slot yields null, which the queries below turn into false.
  return required.weaponType == weaponList.weaponType ? &required : nullptr;
}

// True only when the saved value is strictly below the requirement: with 60 required, 55 gives
// true and 60 gives false. A map or level outside the catalogue also gives false.
bool WeaponsManager::IsPowerUpgrade(const MapsList& maps, int currentMap, int currentLevel,
                                    const WeaponsList& weaponList, int selectedUpgradeWeapon) {
  const WeaponUpgrades* required = LevelRequirement(maps, currentMap, currentLevel, weaponList);
  return required &&
         SaveManager::Instance().GetWeaponPowerActualValue(weaponList, selectedUpgradeWeapon) < required->requiredPower;
}

bool WeaponsManager::IsZoomUpgrade(const MapsList& maps, int currentMap, int currentLevel,
                                   const WeaponsList& weaponList, int selectedUpgradeWeapon) {
  const WeaponUpgrades* required = LevelRequirement(maps, currentMap, currentLevel, weaponList);
  // The requirement is converted to float so that fractional zoom counts: 3.5 against a required 4
  // is still short.
  return required && SaveManager::Instance().GetWeaponZoomActualValue(weaponList, selectedUpgradeWeapon) <
                         static_cast<float>(required->requiredZoom);
}

bool WeaponsManager::IsStabilityUpgrade(const MapsList& maps, int currentMap, int currentLevel,
                                        const WeaponsList& weaponList, int selectedUpgradeWeapon) {
  const WeaponUpgrades* required = LevelRequirement(maps, currentMap, currentLevel, weaponList);
  return required && SaveManager::Instance().GetWeaponStabilityActualValue(weaponList, selectedUpgradeWeapon) <
                         required->requiredStability;
}

bool WeaponsManager::IsCapacityUpgrade(const MapsList& maps, int currentMap, int currentLevel,
                                       const WeaponsList& weaponList, int selectedUpgradeWeapon) {
  const WeaponUpgrades* required = LevelRequirement(maps, currentMap, currentLevel, weaponList);
  return required && SaveManager::Instance().GetWeaponCapacityActualValue(weaponList, selectedUpgradeWeapon) <
                         required->requiredCapacity;
}

namespace {
// The current level of the record's selected map, as the requirement queries read it.
int CurrentLevelOfSelectedMap(int map) { return SaveManager::Instance().GetUnlockedMapCurrentLevel(map); }
}  // namespace

// The map's level is looked up only once both lists are known to be set, thanks to the
// short-circuit. Before a weapon has been put on show there is no selected list, and the answer is
// false. The three queries below work the same way.
bool WeaponsManager::IsPowerUpgradeRequired() {
  const int map = SaveManager::Instance().state.selectedMap;
  return mapList && selectedWeaponList &&
         IsPowerUpgrade(*mapList, map, CurrentLevelOfSelectedMap(map), *selectedWeaponList, currentWeapon);
}

bool WeaponsManager::IsZoomUpgradeRequired() {
  const int map = SaveManager::Instance().state.selectedMap;
  return mapList && selectedWeaponList &&
         IsZoomUpgrade(*mapList, map, CurrentLevelOfSelectedMap(map), *selectedWeaponList, currentWeapon);
}

bool WeaponsManager::IsStabilityUpgradeRequired() {
  const int map = SaveManager::Instance().state.selectedMap;
  return mapList && selectedWeaponList &&
         IsStabilityUpgrade(*mapList, map, CurrentLevelOfSelectedMap(map), *selectedWeaponList, currentWeapon);
}

bool WeaponsManager::IsCapacityUpgradeRequired() {
  const int map = SaveManager::Instance().state.selectedMap;
  return mapList && selectedWeaponList &&
         IsCapacityUpgrade(*mapList, map, CurrentLevelOfSelectedMap(map), *selectedWeaponList, currentWeapon);
}
