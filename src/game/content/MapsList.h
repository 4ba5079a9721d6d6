#pragma once

#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "game/content/SO_Map.h"

// The maps catalogue. A map is identified by its index in `SoMaps`, the only
// list the game reads; map m plays in the scene of build index m + 2. Each entry
// is an SO_Map asset of its own file. `maps` is the older inline form, unread.
class MapsList : public Asset {
 public:
  std::shared_ptr<Sprite> levelButtonsDefaultSprite;  // authoring picture, unread
  std::shared_ptr<Sprite> lockButtonSprite;           // a mission-kind button still locked on the map
  std::vector<Map> maps;
  std::vector<std::shared_ptr<SO_Map>> SoMaps;

  static void Reflect(TypeBuilder<MapsList>& t);
};
