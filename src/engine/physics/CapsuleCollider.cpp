/*
 * Builds a Bullet capsule along the chosen local axis from radius, height and scale. Each setter
 * stores its value first and then calls ShapeChanged, so a rebuild sees the new field.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsRanges.h"

namespace {
constexpr float kSmallestRadius = 1e-4f;
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  t.Base<Collider>()
      .Field("radius", &CapsuleCollider::radius_, PhysicsRanges::kExtent)
      .Field("height", &CapsuleCollider::height_, PhysicsRanges::kExtent)
      .Field("direction", &CapsuleCollider::direction_, PhysicsRanges::kAxis);
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  direction_ = direction;
  ShapeChanged();
}

// The radius scales with the larger of the two cross axes, the length with the capsule's own axis.
std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) {
  const int axis = direction_ == CapsuleDirection::X ? 0 : direction_ == CapsuleDirection::Z ? 2 : 1;
  // The modulo picks the two axes other than the capsule's own: for Z (2) they are 0 and 1.
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float radius = std::max(std::abs(radius_) * across, kSmallestRadius);
  // Bullet wants the distance between the cap centres, not the full length: height 1.8 with radius
  // 0.3 gives 1.2. A height below the diameter gives 0, which leaves a sphere.
  const float between = std::max(std::abs(height_) * scale[axis] - 2.0f * radius, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, between);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, between);
  return std::make_unique<btCapsuleShape>(radius, between);
}
