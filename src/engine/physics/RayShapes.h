#pragma once

#include <algorithm>

#include <btBulletCollisionCommon.h>

// Where a ray enters a shape: the distance along the unit direction and the
// outward surface normal there (world space).
struct RayEntry {
  float distance = 0.0f;
  btVector3 normal{0.0f, 0.0f, 0.0f};
};

enum class RayShapeResult { Hit, Miss, NotPrimitive };

// Exact ray tests against the primitive shapes (sphere, box, capsule) of a
// placed object, for rays from `origin` along the unit `direction` up to
// `maxDistance`. A ray that starts inside a shape misses it, as Bullet's own
// convex ray tests do. Other shapes (meshes) answer NotPrimitive.
RayShapeResult IntersectPrimitive(const btCollisionObject& object, const btVector3& origin, const btVector3& direction,
                                  float maxDistance, RayEntry& entry);

// Where a ray from `origin` enters the axis-aligned box [min, max], given the
// reciprocal of its direction per axis (huge for a zero component): false when
// it misses the box or enters it beyond `reach`. A ray starting inside enters at 0.
inline bool RayEntersBox(const btVector3& origin, const btVector3& inverse, const btVector3& min, const btVector3& max,
                         float reach, float& distance) {
  const btVector3 t0 = (min - origin) * inverse;
  const btVector3 t1 = (max - origin) * inverse;
  const float enter = std::max({std::min(t0.x(), t1.x()), std::min(t0.y(), t1.y()), std::min(t0.z(), t1.z()), 0.0f});
  const float leave = std::min({std::max(t0.x(), t1.x()), std::max(t0.y(), t1.y()), std::max(t0.z(), t1.z())});
  distance = enter;
  return enter <= leave && enter <= reach;
}
