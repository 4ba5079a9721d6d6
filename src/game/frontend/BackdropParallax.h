#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Reflection.h"

class RectTransform;

// Moves the menu's camera through its 3D backdrop as the page container slides: a page
// to the right moves it by `perPageRight`, a page above by `perPageUp`, in between in
// proportion, so the world travels with the pages (the store's page above shows what
// waits above the rest position).
class BackdropParallax : public Component {
 public:
  Ref<RectTransform> pages;
  glm::vec3 perPageRight{0.0f};
  glm::vec3 perPageUp{0.0f};

  static void Reflect(TypeBuilder<BackdropParallax>& t);
  void Awake() override;
  void LateUpdate() override;

 private:
  glm::vec3 restPosition_{0.0f};
};
