#pragma once

#include <glm/glm.hpp>

#include "engine/core/Reflection.h"

// Spins its entity: `RotateSpeed` degrees per second about each local axis.
class BulletRotate : public Component {
 public:
  glm::vec3 RotateSpeed{0.0f, 0.0f, 1000.0f};

  static void Reflect(TypeBuilder<BulletRotate>& t);
  void Update() override;
};
