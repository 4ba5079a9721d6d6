#pragma once

#include <glm/glm.hpp>

// A point found on the navmesh: where it is and how far from the point asked about.
struct NavMeshHit {
  glm::vec3 position{0.0f};
  float distance = 0.0f;
  bool hit = false;
};
