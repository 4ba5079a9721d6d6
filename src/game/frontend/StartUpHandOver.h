#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "game/frontend/Loader.h"

class CanvasGroup;

// The start-up scene's look while it hands over: the title card fades in over
// `fadeSeconds` of game time, and at `coverSeconds` the loading screen covers it. The
// scene's own `SceneLoader` loads the menu just after, so this component never loads.
class StartUpHandOver : public Component {
 public:
  static void Reflect(TypeBuilder<StartUpHandOver>& t);
  void Start() override;

  Loader loader;
  Ref<CanvasGroup> titleCard;
  float fadeSeconds = 0.5f;
  float coverSeconds = 1.0f;

 private:
  Routine FadeInAndCover();
};
