#pragma once

#include <memory>

#include "game/content/MapsList.h"
#include "game/content/SuppliesList.h"
#include "game/content/WeaponsList.h"

// The shipped catalogues, loaded through the asset cache. Their paths live here
// and nowhere else.
class GameContent {
 public:
  static constexpr const char* kMapsPath = "catalogues/maps.json";
  static constexpr const char* kPrimaryWeaponsPath = "catalogues/primary_weapons.json";
  static constexpr const char* kSecondaryWeaponsPath = "catalogues/secondary_weapons.json";
  static constexpr const char* kSuppliesPath = "catalogues/supplies.json";

  static std::shared_ptr<MapsList> Maps();
  static std::shared_ptr<WeaponsList> PrimaryWeapons();
  static std::shared_ptr<WeaponsList> SecondaryWeapons();
  static std::shared_ptr<SuppliesList> Supplies();
};
