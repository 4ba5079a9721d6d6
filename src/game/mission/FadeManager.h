#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class CanvasGroup;

// Dims and reveals a full-screen cover around a scene's loading period, on the game
// clock counted from the application's start.
class FadeManager : public Component {
 public:
  Ref<CanvasGroup> fadeImage;
  float loadingTime = 3.0f;       // time at which the fade back in starts
  float gamePlayLoadTime = 3.0f;  // seconds the cover is held once fully opaque
  float loadTime = 0.0f;
  float waitTimer = 0.0f;
  bool isLoading = true;

  static void Reflect(TypeBuilder<FadeManager>& t);
  void Start() override;
  void Update() override;

  // Holds the opaque cover, then clears it.
  void WaitForSceneReload();
};
