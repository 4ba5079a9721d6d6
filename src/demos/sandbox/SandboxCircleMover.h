#pragma once

#include <glm/glm.hpp>

#include "engine/core/Reflection.h"

// Walks its entity round a circle on the ground at a steady pace, facing the
// way it goes: the moving target the sandbox's characters chase.
// Scene form: {"type": "SandboxCircleMover", "center": [0, 0, 0], "radius": 6,
//              "speed": 1.4, "startAngle": -90}
// Angles are degrees from +X toward +Z; a negative speed goes the other way round.
class SandboxCircleMover : public Component {
 public:
  glm::vec3 center{0.0f};
  float radius = 5.0f;
  float speed = 1.5f;  // metres per second along the circle
  float startAngle = 0.0f;

  static void Reflect(TypeBuilder<SandboxCircleMover>& t);
  void Start() override;
  void Update() override;

  // The point of the circle at `degrees`.
  glm::vec3 PointAt(float degrees) const;

 private:
  void Place();
  float angle_ = 0.0f;
};
