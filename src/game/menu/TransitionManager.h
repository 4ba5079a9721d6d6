#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Reflection.h"

class RectTransform;

// Slides the menu's page container so the wanted page is in view: home at rest, the
// level page one container width to the right, the store page one container height
// above. The menu controller calls Animate every frame; each call covers a fixed share
// of the remaining distance (per frame, not per second).
struct TransitionManager {
  Ref<RectTransform> menuContainer;
  float animationSpeed = 0.5f;
  glm::vec3 desiredMenuPosition{0.0f};
  bool isHomeMenu = false;

  static void Reflect(TypeBuilder<TransitionManager>& t);

  // 1: the level page; 2: the upgrade and store page; anything else: home.
  void NavigateTo(int index);
  void Animate();

  bool isAtHomeMenu() const { return isHomeMenu; }
  void isAtHomeMenu(bool value) { isHomeMenu = value; }
};
