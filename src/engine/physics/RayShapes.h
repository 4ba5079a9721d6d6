#pragma once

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
RayShapeResult IntersectPrimitive(const btCollisionObject& object, const btVector3& origin,
                                  const btVector3& direction, float maxDistance, RayEntry& entry);
