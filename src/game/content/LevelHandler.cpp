/*
 * Exposes the handler's entity reference to reflection as a named field.
 */
#include "game/content/LevelHandler.h"

void LevelHandler::Reflect(TypeBuilder<LevelHandler>& t) {
  t.Field("PlayerSpawnPoint", &LevelHandler::PlayerSpawnPoint);
}
