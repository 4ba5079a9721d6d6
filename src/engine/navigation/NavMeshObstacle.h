#pragma once

#include <glm/glm.hpp>

#include "engine/core/Reflection.h"

// A box, in the entity's local space, cut out of the navmesh when it is baked
// (widened by the agent radius). Moving it later does not re-carve.
class NavMeshObstacle : public Component {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  static void Reflect(TypeBuilder<NavMeshObstacle>& t);
};
