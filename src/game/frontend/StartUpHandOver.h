#pragma once

#include "engine/core/Reflection.h"
#include "game/frontend/Loader.h"

// The start-up scene's one job: hand over to the menu behind the loading screen.
class StartUpHandOver : public Component {
 public:
  static void Reflect(TypeBuilder<StartUpHandOver>& t);
  void Start() override;

  Loader loader;
  int sceneIndex = 1;
};
