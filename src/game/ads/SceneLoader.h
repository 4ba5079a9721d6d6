#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

// Loads the scene with build index `TargetSceneId` on its first frame, after
// `SceneLoadDelay` seconds of game time when that is above 0.
class SceneLoader : public Component {
 public:
  int32_t TargetSceneId = 0;
  float SceneLoadDelay = 0;

  static void Reflect(TypeBuilder<SceneLoader>& t);
  void Start() override;

 private:
  Routine LoadAfterDelay();
};
