#pragma once

#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

class Image;
class Text;

// Moves the game to another scene by build index behind a loading screen: the screen's
// canvas shows a fill bar and a percentage while the engine loads the scene in the
// background, with game time stopped. Held by the scene component that uses it (the
// menu, the mission controller) and configured with it in the scene.
struct Loader {
  Ref<Entity> loadingCanvas;
  Ref<Image> loadingBar;
  Ref<Text> loadingText;

  static void Reflect(TypeBuilder<Loader>& t);

  // Shows or hides the loading screen (its canvas component) and empties the bar.
  void SetLoadingCanvas(bool isActive);
  // Loads the scene with build index `sceneIndex`; the caller runs it on its own
  // component. When the load cannot happen, the screen goes and game time runs again
  // as it did before, so the player is never left behind a frozen screen.
  Routine Loading(int sceneIndex);

  // The bar's fill for a load's progress (0..0.9 while loading): full at 0.9.
  static float BarFill(float progress);
  // The percentage the text shows: the whole part of progress x 100, then "%".
  static std::string PercentText(float progress);

 private:
  void ShowProgress(float progress);
};
