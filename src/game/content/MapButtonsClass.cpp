/*
 * Exposes both panel references of a map to reflection by name.
 */
#include "game/content/MapButtonsClass.h"

void MapButtonsClass::Reflect(TypeBuilder<MapButtonsClass>& t) {
  t.Field("parentPanel", &MapButtonsClass::parentPanel).Field("buttonPanel", &MapButtonsClass::buttonPanel);
}
