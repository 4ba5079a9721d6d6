/*
 * Builds a Bullet box from the size and the entity's scale, and asks for a reshape whenever the
 * size is set.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsRanges.h"

namespace {
constexpr float kSmallestHalfExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
}  // namespace

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Base<Collider>().Field("size", &BoxCollider::size_, PhysicsRanges::kExtent);
}

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) {
  // Negative sizes count as positive and flat ones get a minimum thickness: size (-2, 0, 1) at
  // scale 1 gives half extents (1, 0.0001, 0.5).
  const glm::vec3 half = glm::max(glm::abs(size_) * scale * 0.5f, glm::vec3(kSmallestHalfExtent));
  auto box = std::make_unique<btBoxShape>(ToBullet(half));
  // Bullet rounds a box's edges by its margin; keep that small against thin boxes.
  box->setMargin(std::min(kDefaultMargin, 0.25f * std::min({half.x, half.y, half.z})));
  return box;
}
