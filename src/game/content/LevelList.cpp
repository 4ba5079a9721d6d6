/*
 * Describes a LevelList to reflection as rows that each pair a prefab with a spawn path.
 */
#include "game/content/LevelList.h"

void LevelObject::Reflect(TypeBuilder<LevelObject>& t) {
  t.Field("levelsPrefabs", &LevelObject::levelsPrefabs).Field("playerSpawnPosition", &LevelObject::playerSpawnPosition);
}

void LevelList::Reflect(TypeBuilder<LevelList>& t) { t.Field("levelObject", &LevelList::levelObject); }
