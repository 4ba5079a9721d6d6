#pragma once

#include "engine/core/Reflection.h"

class Rigidbody;

// A physics-driven homing bullet: every physics step pushes its rigid body toward
// the target; touching an enemy's head or body collider switches it off.
class BulletMove : public Component {
 public:
  float moveSpeed = 180.0f;
  Ref<Entity> target;
  Ref<Rigidbody> rig;

  static void Reflect(TypeBuilder<BulletMove>& t);
  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

  void SetTarget(Entity* targetObject);
};
