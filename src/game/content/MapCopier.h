#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/content/LevelHandler.h"
#include "game/content/MapsList.h"

// Authoring aid: copies one map between the maps catalogue and a separate map
// asset, field by field (title, the four button pictures, the level list as a
// whole). An `ArrayIndex` outside `SoMapsList.SoMaps` copies nothing.
class MapCopier : public Component {
 public:
  std::shared_ptr<MapsList> SoMapsList;
  std::shared_ptr<SO_Map> SoMap;
  int32_t ArrayIndex = 0;
  std::vector<Ref<LevelHandler>> LevelHandlers;

  void CopyFromMapsListToSoMap();
  void CopyFromSoMapToMapsList();
  // Logs "Player Spawn Point Copied" once per handler; copies nothing.
  void CopyPlayerSpawnPoint();

  static void Reflect(TypeBuilder<MapCopier>& t);

 private:
  SO_Map* CatalogueEntry() const;
};
