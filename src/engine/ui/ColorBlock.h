#pragma once

#include "engine/core/Reflection.h"

// The tints a control gives its target graphic in each state, times
// `colorMultiplier`, cross-faded over `fadeDuration` real seconds.
struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;

  static void Reflect(TypeBuilder<ColorBlock>& t);
};
