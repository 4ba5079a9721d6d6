#pragma once

#include <glm/glm.hpp>

// A half-line in world space; `direction` is unit length. Camera rays
// (Camera::ScreenPointToRay) and physics queries (Physics::Raycast) share it.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, -1.0f};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
