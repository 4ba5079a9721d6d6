#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "game/content/WeaponEnums.h"

// One weapon of a weapon list: price, rank and map progress it needs, the four
// upgradeable statistics (starting value, limits, step per upgrade) and the
// display-only figures of the store. Defaults are those of a freshly authored weapon.
struct WeaponInfo {
  std::string weaponName;
  std::shared_ptr<Sprite> weaponSprite;
  int32_t unlockedMap = 0;
  WeaponBuyWith buyWith = WeaponBuyWith::Cash;
  int32_t weaponCashUpgradeCost = 50;
  int32_t weaponGoldUpgradeCost = 100;
  int32_t weaponRank = 3;
  int32_t powerUpgradeValue = 20;
  float zoomUpgradeValue = 1.0f;
  int32_t stabilityUpgradeValue = 10;
  int32_t capacityUpgradeValue = 2;
  int32_t minPower = 10;
  int32_t maxPower = 80;
  int32_t currentPower = 20;
  float minZoom = 2.0f;
  float maxZoom = 4.0f;
  float currentZoom = 2.0f;
  int32_t minStability = 30;
  int32_t maxStability = 80;
  int32_t currentStability = 30;
  int32_t minCapacity = 3;
  int32_t maxCapacity = 7;
  int32_t currentCapcity = 3;
  float reloadTime = 0.25f;
  float fireRate = 0.1f;
  int32_t criticalHit = 10;

  // Purchase price in the weapon's currency (cash or gold base cost); 0 for any
  // other currency value.
  int weaponCost() const;

  static void Reflect(TypeBuilder<WeaponInfo>& t);
};
