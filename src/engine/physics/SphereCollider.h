#pragma once

#include "engine/physics/Collider.h"

// A ball of `radius` around `center`, scaled by the largest axis of the entity's scale.
// Scene form: {"type": "SphereCollider", "radius": 0.5}
class SphereCollider : public Collider {
 public:
  static void Reflect(TypeBuilder<SphereCollider>& t);

  float radius() const { return radius_; }
  // Takes effect at once, for rays and for the next step's triggers.
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;

 private:
  float radius_ = 0.5f;
};
