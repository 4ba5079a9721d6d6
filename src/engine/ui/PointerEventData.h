#pragma once

#include <glm/glm.hpp>

class Entity;

// What a pointer press, release or click on the UI carries to the components
// of the element it reaches. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  int button = 0;                 // 0 left button or finger, 1 right, 2 middle
  Entity* pressTarget = nullptr;  // the element the press went to
  Entity* hitEntity = nullptr;    // the topmost graphic under the pointer
};
