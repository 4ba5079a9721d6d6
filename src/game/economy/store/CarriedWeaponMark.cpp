/*
 * Compares the store's shown weapon with the selected one each frame and toggles the mark only on
 * a change.
 */
#include "game/economy/store/CarriedWeaponMark.h"

#include "game/economy/store/StoreManager.h"

void CarriedWeaponMark::Reflect(TypeBuilder<CarriedWeaponMark>& t) {
  t.Field("storeManager", &CarriedWeaponMark::storeManager).Field("mark", &CarriedWeaponMark::mark);
}

void CarriedWeaponMark::Update() {
  if (!storeManager || !mark) return;
  const WeaponsManager& weapons = storeManager->weaponManager;
  // The list is required, because without one the two indexes could match without meaning a
  // weapon.
  const bool carried = weapons.selectedWeaponList && weapons.selectedWeapon == weapons.currentWeapon;
  if (mark->activeSelf() != carried) mark->SetActive(carried);
}
