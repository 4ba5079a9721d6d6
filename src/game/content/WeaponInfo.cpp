/*
 * Picks a weapon's price by its currency and exposes its fields to reflection. Both prices are
 * stored side by side, and `buyWith` decides which one weaponCost returns, so the other has no
 * effect on the result.
 */
#include "game/content/WeaponInfo.h"

// With the default costs a Cash weapon gives 50, and the same weapon set to Gold gives 100.
int WeaponInfo::weaponCost() const {
  switch (buyWith) {
    case WeaponBuyWith::Cash: return weaponCashUpgradeCost;
    case WeaponBuyWith::Gold: return weaponGoldUpgradeCost;
  }
  // Reached only when `buyWith` holds a number that is neither enumerator, which an enum over
  // int32_t can do.
  return 0;
}

// The string "currentCapcity" follows the member's spelling; changing it alone would no longer
// match content written with that name.
void WeaponInfo::Reflect(TypeBuilder<WeaponInfo>& t) {
  t.Field("weaponName", &WeaponInfo::weaponName)
      .Field("weaponSprite", &WeaponInfo::weaponSprite)
      .Field("unlockedMap", &WeaponInfo::unlockedMap)
      .Field("buyWith", &WeaponInfo::buyWith)
      .Field("weaponCashUpgradeCost", &WeaponInfo::weaponCashUpgradeCost)
      .Field("weaponGoldUpgradeCost", &WeaponInfo::weaponGoldUpgradeCost)
      .Field("weaponRank", &WeaponInfo::weaponRank)
      .Field("powerUpgradeValue", &WeaponInfo::powerUpgradeValue)
      .Field("zoomUpgradeValue", &WeaponInfo::zoomUpgradeValue)
      .Field("stabilityUpgradeValue", &WeaponInfo::stabilityUpgradeValue)
      .Field("capacityUpgradeValue", &WeaponInfo::capacityUpgradeValue)
      .Field("minPower", &WeaponInfo::minPower)
      .Field("maxPower", &WeaponInfo::maxPower)
      .Field("currentPower", &WeaponInfo::currentPower)
      .Field("minZoom", &WeaponInfo::minZoom)
      .Field("maxZoom", &WeaponInfo::maxZoom)
      .Field("currentZoom", &WeaponInfo::currentZoom)
      .Field("minStability", &WeaponInfo::minStability)
      .Field("maxStability", &WeaponInfo::maxStability)
      .Field("currentStability", &WeaponInfo::currentStability)
      .Field("minCapacity", &WeaponInfo::minCapacity)
      .Field("maxCapacity", &WeaponInfo::maxCapacity)
      .Field("currentCapcity", &WeaponInfo::currentCapcity)
      .Field("reloadTime", &WeaponInfo::reloadTime)
      .Field("fireRate", &WeaponInfo::fireRate)
      .Field("criticalHit", &WeaponInfo::criticalHit);
}
