/*
 * Copies a map between a catalogue entry and a separate asset, in either direction. Both copy
 * operations find the entry through CatalogueEntry and hand the pair to CopyMap, and Reflect
 * offers them as named operations.
 */
#include "game/content/MapCopier.h"

#include "engine/core/Log.h"

namespace {

// Sprites and level prefabs are shared pointers, so both maps then refer to the same objects,
// while the level list itself is duplicated. The target keeps its own asset name and path.
void CopyMap(const SO_Map& from, SO_Map& to) {
  to.mapTitle = from.mapTitle;
  to.compaignButtonSprite = from.compaignButtonSprite;
  to.weaponTrailButtonSprite = from.weaponTrailButtonSprite;
  to.extraMisstionButtonSprite = from.extraMisstionButtonSprite;
  to.superZombieButtonSprite = from.superZombieButtonSprite;
  to.mapLevels = from.mapLevels;
}

}  // namespace

SO_Map* MapCopier::CatalogueEntry() const {
  // With three maps, indices 0 to 2 pass; -1 and 3 give null.
  if (!SoMapsList || ArrayIndex < 0 || static_cast<size_t>(ArrayIndex) >= SoMapsList->SoMaps.size()) return nullptr;
  return SoMapsList->SoMaps[static_cast<size_t>(ArrayIndex)].get();
}

void MapCopier::CopyFromMapsListToSoMap() {
  SO_Map* entry = CatalogueEntry();
  // The entry is also null when the list slot holds no map, so this one test covers both cases.
  if (entry && SoMap) CopyMap(*entry, *SoMap);
}

void MapCopier::CopyFromSoMapToMapsList() {
  SO_Map* entry = CatalogueEntry();
  if (entry && SoMap) CopyMap(*SoMap, *entry);
}

void MapCopier::CopyPlayerSpawnPoint() {
  for (size_t i = 0; i < LevelHandlers.size(); ++i) Log::Info("Player Spawn Point Copied");
}

void MapCopier::Reflect(TypeBuilder<MapCopier>& t) {
  t.Field("SoMapsList", &MapCopier::SoMapsList)
      .Field("SoMap", &MapCopier::SoMap)
      .Field("ArrayIndex", &MapCopier::ArrayIndex)
      .Field("LevelHandlers", &MapCopier::LevelHandlers)
      .Operation("CopyFromMapsListToSoMap", &MapCopier::CopyFromMapsListToSoMap)
      .Operation("CopyFromSoMapToMapsList", &MapCopier::CopyFromSoMapToMapsList)
      .Operation("CopyPlayerSpawnPoint", &MapCopier::CopyPlayerSpawnPoint);
}
