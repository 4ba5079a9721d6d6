#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"
#include "game/content/WeaponUpgrades.h"

// One level of a map. Defaults are those of a freshly authored level.
// `PlayerSpawnPosition` names the entity inside `LevelObject` where the player
// starts: a child path below the prefab's root ("PlayerSpawn" or "Spawns/North"),
// as Entity::FindChild takes it; empty means the root itself. A content asset
// cannot point into a scene, so the spawned copy is searched by this path.
struct Level {
  std::string levelTitle = "Level Name";
  std::shared_ptr<Prefab> LevelObject;
  std::string PlayerSpawnPosition;
  std::string levelDetails;
  float zombieHealthIncrement = 20.0f;
  int32_t gold = 2;
  int32_t cash = 100;
  int32_t headshotReward = 30;
  int32_t requiredZombies = 2;
  WeaponUpgrades requiredWeaponUgrades;

  static void Reflect(TypeBuilder<Level>& t);
};
