/*
 * Ties each fixed catalogue path to the type it is loaded as. The accessors keep no pointer
 * themselves, so each call asks Assets::Load again.
 */
#include "game/content/GameContent.h"

#include "engine/core/Assets.h"

std::shared_ptr<MapsList> GameContent::Maps() { return Assets::Load<MapsList>(kMapsPath); }

std::shared_ptr<WeaponsList> GameContent::PrimaryWeapons() { return Assets::Load<WeaponsList>(kPrimaryWeaponsPath); }

std::shared_ptr<WeaponsList> GameContent::SecondaryWeapons() {
  return Assets::Load<WeaponsList>(kSecondaryWeaponsPath);
}

std::shared_ptr<SuppliesList> GameContent::Supplies() { return Assets::Load<SuppliesList>(kSuppliesPath); }
