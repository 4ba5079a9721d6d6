/*
 * Runs the weapon side of the store: opening the primary or secondary list, browsing it, and
 * buying or selecting the weapon on show. `currentWeapon` is the index being browsed and
 * `selectedWeapon` the one in use; both refer to `selectedWeaponList`, and comparing them decides
 * what the button offers. PrimaryWeapon or SecondaryWeapon must come first, since OpenStore sets
 * all three, and the browsing and buying methods return at once without a list. Ownership, actual
 * statistics and the stored selections live in the SaveManager record, while names, prices and
 * limits come from the list.
 */
#include "game/economy/store/WeaponsManager.h"

#include <bit>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/MapsList.h"
#include "game/content/WeaponsList.h"
#include "game/core/SaveManager.h"
#include "game/economy/store/StoreWidgets.h"

using StoreWidgets::Decimal;
using StoreWidgets::SetActive;
using StoreWidgets::SetText;
using StoreWidgets::Whole;

namespace {

// Signed, so that comparisons with the int indexes, including negative ones and `count - 1` on an
// empty list, do not wrap around as size_t would.
int WeaponCount(const WeaponsList& list) { return static_cast<int>(list.weapons.size()); }

// Maps the player has opened, counted up to the highest one: a weapon whose
// `unlockedMap` is at or beyond it is still behind the lock overlay.
int MapProgress(int32_t unlockedMaps) { return 32 - std::countl_zero(static_cast<uint32_t>(unlockedMaps)); }

// Each of the three numbers of a statistic, followed by `extra` when it is shown.
template <class N>
void SetStatisticTexts(const Ref<Text>& minText, const Ref<Text>& maxText, const Ref<Text>& actualText, N minValue,
                       N maxValue, N actualValue, bool showExtraText, const std::string& extra) {
  // One template parameter covers all three values, so a statistic's limits and its stored actual
  // value must have the same type. Floats go through Decimal and integers through Whole; a zoom of
  // 4 with the extra "x" reads "4x" in either case.
  auto write = [&](const Ref<Text>& text, N value) {
    std::string shown;
    if constexpr (std::is_floating_point_v<N>) {
      shown = Decimal(value);
    } else {
      shown = Whole(value);
    }
    SetText(text, showExtraText ? shown + extra : shown);
  };
  write(minText, minValue);
  write(maxText, maxValue);
  write(actualText, actualValue);
}

}  // namespace

void WeaponsManager::Reflect(TypeBuilder<WeaponsManager>& t) {
  t.Field("primaryWeaponsList", &WeaponsManager::primaryWeaponsList)
      .Field("secondaryWeaponsList", &WeaponsManager::secondaryWeaponsList)
      .Field("mapList", &WeaponsManager::mapList)
      .Field("weaponPanel", &WeaponsManager::weaponPanel)
      .Field("weaponLevelLockPanel", &WeaponsManager::weaponLevelLockPanel)
      .Field("suppliesPanel", &WeaponsManager::suppliesPanel)
      .Field("insufficientMoneyOrGoldDialog", &WeaponsManager::insufficientMoneyOrGoldDialog)
      .Field("weaponImage_store", &WeaponsManager::weaponImage_store)
      .Field("storeGoldOrCashIcon", &WeaponsManager::storeGoldOrCashIcon)
      .Field("goldSprite", &WeaponsManager::goldSprite)
      .Field("cashSprite", &WeaponsManager::cashSprite)
      .Field("weaponTitleText", &WeaponsManager::weaponTitleText)
      .Field("weaponRankErrorText", &WeaponsManager::weaponRankErrorText)
      .Field("weaponCostText", &WeaponsManager::weaponCostText)
      .Field("buyOrSelectText", &WeaponsManager::buyOrSelectText)
      .Field("minPowerText", &WeaponsManager::minPowerText)
      .Field("maxPowerText", &WeaponsManager::maxPowerText)
      .Field("actualPowerText", &WeaponsManager::actualPowerText)
      .Field("minZoomText", &WeaponsManager::minZoomText)
      .Field("maxZoomText", &WeaponsManager::maxZoomText)
      .Field("actualZoomText", &WeaponsManager::actualZoomText)
      .Field("minStabilityText", &WeaponsManager::minStabilityText)
      .Field("maxStabilityText", &WeaponsManager::maxStabilityText)
      .Field("actualStabilityText", &WeaponsManager::actualStabilityText)
      .Field("minCapacityText", &WeaponsManager::minCapacityText)
      .Field("maxCapacityText", &WeaponsManager::maxCapacityText)
      .Field("actualCapacityText", &WeaponsManager::actualCapacityText)
      .Field("reloadTimeText", &WeaponsManager::reloadTimeText)
      .Field("fireRateText", &WeaponsManager::fireRateText)
      .Field("criticalHitText", &WeaponsManager::criticalHitText)
      .Field("buyOrSelectButton", &WeaponsManager::buyOrSelectButton)
      .Field("nextButton", &WeaponsManager::nextButton)
      .Field("previousButton", &WeaponsManager::previousButton)
      .Field("weaponImage_UpgradePanel", &WeaponsManager::weaponImage_UpgradePanel)
      .Field("weaponUpgradeTitleText", &WeaponsManager::weaponUpgradeTitleText)
      .Field("weaponUpgradeActualPowerText", &WeaponsManager::weaponUpgradeActualPowerText)
      .Field("weaponUpgradeActualZoomText", &WeaponsManager::weaponUpgradeActualZoomText)
      .Field("weaponUpgradeActualStabilityText", &WeaponsManager::weaponUpgradeActualStabilityText)
      .Field("weaponUpgradeActualCapacityText", &WeaponsManager::weaponUpgradeActualCapacityText)
      .Field("powerUpgradeCostText", &WeaponsManager::powerUpgradeCostText)
      .Field("zoomUpgradeCostText", &WeaponsManager::zoomUpgradeCostText)
      .Field("stabilityUpgradeCostText", &WeaponsManager::stabilityUpgradeCostText)
      .Field("capacityUpgradeCostText", &WeaponsManager::capacityUpgradeCostText)
      .Field("powerUpgradeGoldOrCashIcon", &WeaponsManager::powerUpgradeGoldOrCashIcon)
      .Field("zoomUpgradeGoldOrCashIcon", &WeaponsManager::zoomUpgradeGoldOrCashIcon)
      .Field("stabilityUpgradeGoldOrCashIcon", &WeaponsManager::stabilityUpgradeGoldOrCashIcon)
      .Field("capacityUpgradeGoldOrCashIcon", &WeaponsManager::capacityUpgradeGoldOrCashIcon)
      .Field("nextUpgradeWeaponButton", &WeaponsManager::nextUpgradeWeaponButton)
      .Field("previousUpgradeWeaponButton", &WeaponsManager::previousUpgradeWeaponButton)
      .Field("powerUpgradeButton", &WeaponsManager::powerUpgradeButton)
      .Field("zoomUpgradeButton", &WeaponsManager::zoomUpgradeButton)
      .Field("stabilityUpgradeButton", &WeaponsManager::stabilityUpgradeButton)
      .Field("capacityUpgradeButton", &WeaponsManager::capacityUpgradeButton)
      .Field("selectedWeapon", &WeaponsManager::selectedWeapon)
      .Field("currentWeapon", &WeaponsManager::currentWeapon)
      .Field("selectedWeaponList", &WeaponsManager::selectedWeaponList)
      .Field("currentPowerUpgradeLevel", &WeaponsManager::currentPowerUpgradeLevel)
      .Field("currentZoomUpgradeLevel", &WeaponsManager::currentZoomUpgradeLevel)
      .Field("currentStabilityUpgradeLevel", &WeaponsManager::currentStabilityUpgradeLevel)
      .Field("currentCapacityUpgradeLevel", &WeaponsManager::currentCapacityUpgradeLevel);
}

// A stored selection outside the list (an imported or older record) cannot be shown:
// weapon 0, which every player owns, takes its place in the record, and the log says so.
int32_t WeaponsManager::SelectionInList(const WeaponsList& list, int32_t& storedSelection) {
  // `storedSelection` refers to the record's own field, so the assignment further down changes the
  // record itself. With 5 weapons, 0 to 4 are returned unchanged, while 5 or -1 becomes 0 and is
  // saved.
  if (storedSelection >= 0 && storedSelection < WeaponCount(list)) return storedSelection;
  // Logged before the field is overwritten, because the message quotes the rejected index.
  Log::Error("The selected weapon " + Whole(storedSelection) + " is outside " + list.name + " (" +
             Whole(WeaponCount(list)) + " weapons); weapon 0 is selected instead");
  storedSelection = 0;
  SaveManager::Instance().Save();
  return 0;
}

// The range check is needed because the index and the list are reflected fields and can be set
// independently of each other. Methods that dereference the result rely on an earlier check,
// either here or in OpenStore.
const ::WeaponInfo* WeaponsManager::WeaponOnShow() const {
  if (!selectedWeaponList || currentWeapon < 0 || currentWeapon >= WeaponCount(*selectedWeaponList)) return nullptr;
  return &selectedWeaponList->weapons[static_cast<size_t>(currentWeapon)];
}

const std::shared_ptr<Sprite>& WeaponsManager::CurrencySprite(const ::WeaponInfo& weapon) const {
  // The function returns a reference, so the case without a matching currency needs an object that
  // outlives the call. The empty pointer makes ShowAtNativeSize leave the icon alone.
  static const std::shared_ptr<Sprite> kNone;
  switch (weapon.buyWith) {
    case WeaponBuyWith::Cash: return cashSprite;
    case WeaponBuyWith::Gold: return goldSprite;
  }
  return kNone;
}

void WeaponsManager::PrimaryWeapon() {
  if (!primaryWeaponsList) return;
  // The record's field is passed by reference so that SelectionInList can replace an index that
  // does not fit the list.
  OpenStore(primaryWeaponsList, SaveManager::Instance().state.selectedPrimaryWeapon);
}

void WeaponsManager::SecondaryWeapon() {
  if (!secondaryWeaponsList) return;
  // Done before OpenStore, so the lock overlay left by a primary weapon goes away even if the
  // secondary list turns out to be empty and opening stops.
  SetActive(weaponLevelLockPanel, false);
  OpenStore(secondaryWeaponsList, SaveManager::Instance().state.selectedSecondaryWeapon);
}

void WeaponsManager::OpenStore(const std::shared_ptr<WeaponsList>& list, int32_t& storedSelection) {
  // With no weapons, even the fallback index 0 would be out of range and WeaponOnShow would return
  // null where it is dereferenced below. Returning here also leaves the list, indexes and panels
  // of the previous view as they were.
  if (list->weapons.empty()) {
    Log::Error("The " + list->name + " list has no weapons; the store stays closed");
    return;
  }
  // The indexes and the list are set before anything else because the button, lock and icon
  // helpers read them. Opening a list always starts at the weapon in use, so both indexes begin
  // equal and the browsing position of an earlier visit is dropped.
  selectedWeapon = currentWeapon = SelectionInList(*list, storedSelection);
  selectedWeaponList = list;
  InitWeapons(*list, currentWeapon);
  NextButtonState();
  PreviousButtonState();
  WeaponInfo(*list, currentWeapon);
  BuyOrSelectButtonState();
  // WeaponOnShow cannot be null here: the list has at least one weapon and SelectionInList
  // returned an index inside it.
  ShowStoreWeaponObject(WeaponOnShow()->weaponSprite);
  SetStoreCashOrGoldIcon(*list, currentWeapon);
  // The panels are switched last, once the weapon's texts, picture and buttons are filled in.
  SetActive(suppliesPanel, false);
  SetActive(weaponPanel, true);
}

// Prepares the record and the overlays for the opened weapon. Each of the four actual values is
// read and written straight back through the matching setter, for this one weapon only.
void WeaponsManager::InitWeapons(const WeaponsList& weapon, int current) {
  SaveManager& save = SaveManager::Instance();
  save.SetWeaponPowerActualValue(weapon, current, save.GetWeaponPowerActualValue(weapon, current));
  save.SetWeaponZoomActualValue(weapon, current, save.GetWeaponZoomActualValue(weapon, current));
  save.SetWeaponStabilityActualValue(weapon, current, save.GetWeaponStabilityActualValue(weapon, current));
  save.SetWeaponCapacityActualValue(weapon, current, save.GetWeaponCapacityActualValue(weapon, current));
  // Weapon 0 of both lists is granted whichever list is being opened. This comes before
  // BuyOrSelectButtonState, which asks the record who owns what.
  if (primaryWeaponsList) save.PurchaseWeapon(*primaryWeaponsList, 0);
  if (secondaryWeaponsList) save.PurchaseWeapon(*secondaryWeaponsList, 0);
  BuyOrSelectButtonState();
  SetInsufficientDialog(false);
  CheckWeaponLockLevel(weapon, current);
}

void WeaponsManager::WeaponInfo(const WeaponsList& weapons, int current) {
  if (current < 0 || current >= WeaponCount(weapons)) return;
  // The leading `::` is required: inside this class the plain name WeaponInfo means the method,
  // not the weapon record.
  const ::WeaponInfo& w = weapons.weapons[static_cast<size_t>(current)];
  SaveManager& save = SaveManager::Instance();
  SetText(weaponTitleText, w.weaponName);
  SetText(weaponCostText, Whole(w.weaponCost()));
  // The limits come from the weapon and the actual value from the save record, here and for the
  // three statistics below. Power and capacity are bare numbers, while a zoom of 4 reads "4x" and
  // a stability of 60 reads "60%".
  SetStatisticTexts(minPowerText, maxPowerText, actualPowerText, w.minPower, w.maxPower,
                    save.GetWeaponPowerActualValue(weapons, current), false, "");
  SetStatisticTexts(minZoomText, maxZoomText, actualZoomText, w.minZoom, w.maxZoom,
                    save.GetWeaponZoomActualValue(weapons, current), true, "x");
  SetStatisticTexts(minStabilityText, maxStabilityText, actualStabilityText, w.minStability, w.maxStability,
                    save.GetWeaponStabilityActualValue(weapons, current), true, "%");
  SetStatisticTexts(minCapacityText, maxCapacityText, actualCapacityText, w.minCapacity, w.maxCapacity,
                    save.GetWeaponCapacityActualValue(weapons, current), false, "");
  SetText(reloadTimeText, Decimal(w.reloadTime) + "s");
  SetText(fireRateText, Decimal(w.fireRate) + "s");
  SetText(criticalHitText, Whole(w.criticalHit) + "%");
}

// Three cases: a weapon not owned offers "Buy" with its price, an owned one that is not in use
// offers "Select" without a price, and the one in use has no button.
void WeaponsManager::BuyOrSelectButtonState() {
  if (!selectedWeaponList || !WeaponOnShow()) return;
  if (!SaveManager::Instance().IsWeaponOwned(*selectedWeaponList, currentWeapon)) {
    SetText(buyOrSelectText, "Buy");
    if (storeGoldOrCashIcon) storeGoldOrCashIcon->SetEnabled(true);
    SetActive(weaponCostText, true);
    SetActive(buyOrSelectButton, true);
    // Must stay after the button is activated: when the rank is too low, SetRankErrorText hides
    // the button again.
    SetRankErrorText();
    return;
  }
  SetActive(weaponCostText, false);
  if (selectedWeapon != currentWeapon) {
    SetText(buyOrSelectText, "Select");
    if (storeGoldOrCashIcon) storeGoldOrCashIcon->SetEnabled(false);
    SetActive(buyOrSelectButton, true);
  } else {
    SetActive(buyOrSelectButton, false);
  }
}

// The rank error shows exactly while the player's rank is too low for a weapon not yet owned.
void WeaponsManager::SetRankErrorText() {
  const ::WeaponInfo* weapon = WeaponOnShow();
  if (!weapon) return;
  const int rank = SaveManager::Instance().state.currentRank;
  const bool owned = SaveManager::Instance().IsWeaponOwned(*selectedWeaponList, currentWeapon);
  // An equal rank is enough: a weapon of rank 5 is refused at rank 4 and allowed at rank 5.
  // Ownership overrides rank, so an owned weapon shows no error.
  if (rank < weapon->weaponRank && !owned) {
    SetActive(weaponRankErrorText, true);
    SetText(weaponRankErrorText,
            "Current Weapon Rank is " + Whole(weapon->weaponRank) + ", But Your current rank is " + Whole(rank));
    SetActive(buyOrSelectButton, false);
  } else {
    // The button is not switched on here; whether it shows remains the decision of
    // BuyOrSelectButtonState, which has to run first.
    SetActive(weaponRankErrorText, false);
  }
}

void WeaponsManager::CheckWeaponLockLevel(const WeaponsList& weaponList, int current) {
  // Only primary weapons are tied to maps. For others, and for an index outside the list, the
  // overlay is cleared so that none remains from the weapon shown before.
  if (weaponList.weaponType != WeaponType::Primary || current < 0 || current >= WeaponCount(weaponList)) {
    SetActive(weaponLevelLockPanel, false);
    return;
  }
  // The progress is the position of the highest set bit, counted from 1. An `unlockedMap` of 5 is
  // binary 101, which has 29 leading zeros and gives 3, so weapons with `unlockedMap` 0 to 2 are
  // open and 3 is locked. Gaps below the top bit do not matter, and 0 gives progress 0, which
  // locks even a weapon of map 0.
  const int progress = MapProgress(SaveManager::Instance().state.unlockedMap);
  SetActive(weaponLevelLockPanel, weaponList.weapons[static_cast<size_t>(current)].unlockedMap >= progress);
}

void WeaponsManager::NextButtonState() {
  // Hidden on the last weapon: with 4 weapons, index 3 gives 4 and the button goes.
  if (selectedWeaponList) SetActive(nextButton, currentWeapon + 1 != WeaponCount(*selectedWeaponList));
}

void WeaponsManager::PreviousButtonState() { SetActive(previousButton, currentWeapon != 0); }

void WeaponsManager::SetStoreCashOrGoldIcon(const WeaponsList& weaponList, int selectedOne) {
  if (selectedOne < 0 || selectedOne >= WeaponCount(weaponList)) return;
  StoreWidgets::ShowAtNativeSize(storeGoldOrCashIcon,
                                 CurrencySprite(weaponList.weapons[static_cast<size_t>(selectedOne)]));
}

// A weapon without a picture still reaches the image, which then loses the previous weapon's
// sprite.
void WeaponsManager::ShowStoreWeaponObject(const std::shared_ptr<Sprite>& currentWeaponSprite) {
  StoreWidgets::ShowWeaponPicture(weaponImage_store, currentWeaponSprite);
}

void WeaponsManager::NextWeapon() {
  if (!selectedWeaponList || !WeaponOnShow()) return;
  // Stops at the last index instead of wrapping round to weapon 0.
  if (currentWeapon < WeaponCount(*selectedWeaponList) - 1) ++currentWeapon;
  // After a step forward there is a weapon behind, so this button needs no test; only the next
  // button depends on how far the list goes. PreviousWeapon mirrors this.
  SetActive(previousButton, true);
  NextButtonState();
  ShowBrowsedWeapon();
}

void WeaponsManager::PreviousWeapon() {
  if (!selectedWeaponList || !WeaponOnShow()) return;
  if (currentWeapon > 0) --currentWeapon;
  SetActive(nextButton, true);
  PreviousButtonState();
  ShowBrowsedWeapon();
}

// Redraws everything that depends on `currentWeapon`. The callers have checked the list and moved
// the index within its bounds, which is why both are dereferenced here without a test.
void WeaponsManager::ShowBrowsedWeapon() {
  BuyOrSelectButtonState();
  WeaponInfo(*selectedWeaponList, currentWeapon);
  ShowStoreWeaponObject(WeaponOnShow()->weaponSprite);
  CheckWeaponLockLevel(*selectedWeaponList, currentWeapon);
  SetStoreCashOrGoldIcon(*selectedWeaponList, currentWeapon);
  // BuyOrSelectButtonState calls this only for weapons not owned. The call here covers the owned
  // ones, clearing an error left by the weapon browsed before.
  SetRankErrorText();
}

// One button serves both actions, and ownership decides which: a weapon not owned is put up for
// purchase, an owned one becomes the selection. Buying does not select, so a new weapon needs a
// second press to come into use.
void WeaponsManager::BuyOrSelectWeapon() {
  if (!selectedWeaponList || !WeaponOnShow()) return;
  SaveManager& save = SaveManager::Instance();
  if (!save.IsWeaponOwned(*selectedWeaponList, currentWeapon)) {
    // The player's rank is passed along with the weapon. When the answer is false the same dialog
    // opens, whatever the reason for it.
    if (save.IsWeaponPurchaseable(*selectedWeaponList, currentWeapon, save.state.currentRank)) {
      Log::Info("You have successfuly bought this weapon");
    } else {
      SetInsufficientDialog(true);
    }
  } else if (selectedWeapon == currentWeapon) {
    SetActive(buyOrSelectButton, false);
  } else {
    selectedWeapon = currentWeapon;
    // Each list has its own selection in the record, so the type of the open list decides which
    // field takes the index. OpenStore reads the same field the next time that list is opened.
    if (selectedWeaponList->weaponType == WeaponType::Primary) {
      save.state.selectedPrimaryWeapon = selectedWeapon;
    } else {
      save.state.selectedSecondaryWeapon = selectedWeapon;
    }
  }
  // Reached from every branch above, so the record is written after a refused purchase too.
  save.Save();
}

// Touches only the panel's visibility: the list and both indexes keep their values while it is
// hidden.
void WeaponsManager::WeaponPanelState(bool isShow) { SetActive(weaponPanel, isShow); }

void WeaponsManager::SetInsufficientDialog(bool isShow) { SetActive(insufficientMoneyOrGoldDialog, isShow); }
