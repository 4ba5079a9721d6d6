#pragma once

#include <cstdint>

#include "engine/core/Reflection.h"
#include "game/content/WeaponEnums.h"

// The weapon statistics a level advises: the store marks an upgrade as required
// when the weapon's list type matches and its actual value is below the minimum.
struct WeaponUpgrades {
  WeaponType weaponType = WeaponType::Primary;
  int32_t requiredPower = 30;
  int32_t requiredZoom = 2;  // whole magnification, compared with the float actual zoom
  int32_t requiredStability = 70;
  int32_t requiredCapacity = 10;

  static void Reflect(TypeBuilder<WeaponUpgrades>& t);
};
