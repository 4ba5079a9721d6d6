#include "game/frontend/StartUpHandOver.h"

void StartUpHandOver::Reflect(TypeBuilder<StartUpHandOver>& t) {
  t.Field("loader", &StartUpHandOver::loader).Field("sceneIndex", &StartUpHandOver::sceneIndex, {0, 1000});
}

void StartUpHandOver::Start() { StartRoutine(loader.Loading(sceneIndex)); }
