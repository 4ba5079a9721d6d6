/*
 * Switches a mark on or off for one weapon statistic. Each Update compares the value text, weapon
 * list, weapon index and map with those of the last evaluation, and calls Required only when one
 * differs. The initial -1 indexes make the first comparison fail for a valid weapon.
 */
#include "game/economy/store/UpgradeAdvice.h"

#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/economy/store/StoreManager.h"

void UpgradeAdvice::Reflect(TypeBuilder<UpgradeAdvice>& t) {
  t.Field("storeManager", &UpgradeAdvice::storeManager)
      .Field("statistic", &UpgradeAdvice::statistic)
      .Field("actualText", &UpgradeAdvice::actualText)
      .Field("mark", &UpgradeAdvice::mark);
}

void UpgradeAdvice::Update() {
  if (!storeManager || !actualText || !mark) return;
  const WeaponsManager& weapons = storeManager->weaponManager;
  const int map = SaveManager::Instance().state.selectedMap;
  if (actualText->text == shownValue_ && weapons.selectedWeaponList.get() == shownList_ &&
      weapons.currentWeapon == shownWeapon_ && map == shownMap_) {
    return;
  }
  shownValue_ = actualText->text;
  // The address is kept only for comparison and is not dereferenced.
  shownList_ = weapons.selectedWeaponList.get();
  shownWeapon_ = weapons.currentWeapon;
  shownMap_ = map;
  mark->SetActive(Required());
}

// Relies on Update having checked `storeManager`; it dereferences the reference without a test of
// its own.
bool UpgradeAdvice::Required() const {
  WeaponsManager& weapons = storeManager->weaponManager;
  switch (statistic) {
    case WeaponStatistic::Power: return weapons.IsPowerUpgradeRequired();
    case WeaponStatistic::Zoom: return weapons.IsZoomUpgradeRequired();
    case WeaponStatistic::Stability: return weapons.IsStabilityUpgradeRequired();
    case WeaponStatistic::Capacity: return weapons.IsCapacityUpgradeRequired();
  }
  return false;
}
