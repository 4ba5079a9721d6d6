/*
 * Exposes the two sprites and both forms of the map list to reflection by name.
 */
#include "game/content/MapsList.h"

void MapsList::Reflect(TypeBuilder<MapsList>& t) {
  t.Field("levelButtonsDefaultSprite", &MapsList::levelButtonsDefaultSprite)
      .Field("lockButtonSprite", &MapsList::lockButtonSprite)
      .Field("maps", &MapsList::maps)
      .Field("SoMaps", &MapsList::SoMaps);
}
