#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

// Slides the player rig sideways along its own axes from the on-screen move buttons or
// the "Horizontal" input axis, every physics step.
class PlayerMove : public Component {
 public:
  float moveSpeed = 2.0f;  // world units per second
  bool moveRight = false;
  bool moveLeft = false;
  float h = 0.0f;
  glm::vec3 movement{0.0f};

  static void Reflect(TypeBuilder<PlayerMove>& t);
  void FixedUpdate() override;

  void MoveRight() { moveRight = true; }
  void MoveLeft() { moveLeft = true; }
  void StopMove();
  void Move(float value);
};
