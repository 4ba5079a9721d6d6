/*
 * Exposes the fields of a level to reflection by name.
 */
#include "game/content/Level.h"

void Level::Reflect(TypeBuilder<Level>& t) {
  // Names repeat the members' spelling exactly, "requiredWeaponUgrades" included; content naming a
  // field has to match the string given here.
  t.Field("levelTitle", &Level::levelTitle)
      .Field("LevelObject", &Level::LevelObject)
      .Field("PlayerSpawnPosition", &Level::PlayerSpawnPosition)
      .Field("levelDetails", &Level::levelDetails)
      .Field("zombieHealthIncrement", &Level::zombieHealthIncrement)
      .Field("gold", &Level::gold)
      .Field("cash", &Level::cash)
      .Field("headshotReward", &Level::headshotReward)
      .Field("requiredZombies", &Level::requiredZombies)
      .Field("requiredWeaponUgrades", &Level::requiredWeaponUgrades);
}
