/*
 * Builds a Bullet sphere from a radius and the entity's scale, and calls ShapeChanged when the
 * radius is set.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsRanges.h"

namespace {
constexpr float kSmallestRadius = 1e-4f;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
  t.Base<Collider>().Field("radius", &SphereCollider::radius_, PhysicsRanges::kExtent);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) {
  const float largest = std::max({scale.x, scale.y, scale.z});
  // Radius 0.5 at scale (1, 3, 2) gives 1.5; a negative radius counts by its size, and zero
  // becomes kSmallestRadius.
  return std::make_unique<btSphereShape>(std::max(std::abs(radius_) * largest, kSmallestRadius));
}
