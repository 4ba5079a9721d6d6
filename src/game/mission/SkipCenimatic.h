#pragma once

#include "engine/core/Reflection.h"

class Canvas;

// The canvas with the skip button shown while the opening cinematic plays; held by the
// mission controller.
struct SkipCenimatic {
  Ref<Canvas> cenimaticCanvas;

  static void Reflect(TypeBuilder<SkipCenimatic>& t);

  void SetCanvas(bool isShow);
  void Skip() { SetCanvas(false); }
};
