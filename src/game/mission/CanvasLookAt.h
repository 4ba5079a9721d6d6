#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

// Keeps a character's world-space canvas facing the player's camera.
class CanvasLookAt : public Component {
 public:
  Ref<Entity> camera;

  static void Reflect(TypeBuilder<CanvasLookAt>& t);
  void Start() override;
  void Update() override;
};
