/*
 * Exposes a level's advised weapon type and its four minimum statistics to reflection, each under
 * the name of its member.
 */
#include "game/content/WeaponUpgrades.h"

void WeaponUpgrades::Reflect(TypeBuilder<WeaponUpgrades>& t) {
  t.Field("weaponType", &WeaponUpgrades::weaponType)
      .Field("requiredPower", &WeaponUpgrades::requiredPower)
      .Field("requiredZoom", &WeaponUpgrades::requiredZoom)
      .Field("requiredStability", &WeaponUpgrades::requiredStability)
      .Field("requiredCapacity", &WeaponUpgrades::requiredCapacity);
}
