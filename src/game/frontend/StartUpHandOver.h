#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "game/frontend/Loader.h"

class CanvasGroup;

// The start-up scene's one job: show the title card, fading it in over `fadeSeconds` of
// game time, then hand over to the menu behind the loading screen.
class StartUpHandOver : public Component {
 public:
  static void Reflect(TypeBuilder<StartUpHandOver>& t);
  void Start() override;

  Loader loader;
  int sceneIndex = 1;
  Ref<CanvasGroup> titleCard;
  float fadeSeconds = 0.5f;

 private:
  Routine FadeInAndHandOver();
};
