#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "game/content/Level.h"

// One map: its title, the pictures of its four mission-kind buttons and its
// levels in play order. A level is identified by its index in `mapLevels`.
// The level-button panel of the authoring tool is a scene entity and is not
// carried in the asset; the menu gets its panels from MapButtonsClass.
class SO_Map : public Asset {
 public:
  std::string mapTitle;
  std::shared_ptr<Sprite> compaignButtonSprite;
  std::shared_ptr<Sprite> weaponTrailButtonSprite;
  std::shared_ptr<Sprite> extraMisstionButtonSprite;
  std::shared_ptr<Sprite> superZombieButtonSprite;
  std::vector<Level> mapLevels;

  static void Reflect(TypeBuilder<SO_Map>& t);
};

// The older, inline form of a map (the element of MapsList::maps); same fields
// as SO_Map. Kept so old catalogues still load; nothing reads it.
struct Map {
  std::string mapTitle;
  std::shared_ptr<Sprite> compaignButtonSprite;
  std::shared_ptr<Sprite> weaponTrailButtonSprite;
  std::shared_ptr<Sprite> extraMisstionButtonSprite;
  std::shared_ptr<Sprite> superZombieButtonSprite;
  std::vector<Level> mapLevels;

  static void Reflect(TypeBuilder<Map>& t);
};
