/*
 * Loads the target scene either straight from Start or from a routine that waits first.
 */
#include "game/ads/SceneLoader.h"

#include "engine/core/SceneManager.h"

void SceneLoader::Reflect(TypeBuilder<SceneLoader>& t) {
  t.Field("TargetSceneId", &SceneLoader::TargetSceneId).Field("SceneLoadDelay", &SceneLoader::SceneLoadDelay);
}

void SceneLoader::Start() {
  // A delay of zero or less loads within Start itself, without a routine.
  if (SceneLoadDelay > 0) StartRoutine(LoadAfterDelay());
  else SceneManager::LoadScene(TargetSceneId);
}

Routine SceneLoader::LoadAfterDelay() {
  co_await WaitSeconds{SceneLoadDelay};
  SceneManager::LoadScene(TargetSceneId);
}
