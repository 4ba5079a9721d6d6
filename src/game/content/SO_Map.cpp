#include "game/content/SO_Map.h"

namespace {

// SO_Map and Map carry the same fields under the same names.
template <class M>
void ReflectMapFields(TypeBuilder<M>& t) {
  t.Field("mapTitle", &M::mapTitle)
      .Field("compaignButtonSprite", &M::compaignButtonSprite)
      .Field("weaponTrailButtonSprite", &M::weaponTrailButtonSprite)
      .Field("extraMisstionButtonSprite", &M::extraMisstionButtonSprite)
      .Field("superZombieButtonSprite", &M::superZombieButtonSprite)
      .Field("mapLevels", &M::mapLevels);
}

}  // namespace

void SO_Map::Reflect(TypeBuilder<SO_Map>& t) { ReflectMapFields(t); }

void Map::Reflect(TypeBuilder<Map>& t) { ReflectMapFields(t); }
