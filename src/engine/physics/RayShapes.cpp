/*
 * Picks an exact test by shape type and reports the nearest entry point. Spheres are tested in
 * world space; for boxes and capsules the ray is carried into the object's local space, where the
 * shape is centred and aligned, and the normal is rotated back afterwards. The pose is a rotation
 * and a shift, so distances are the same in both spaces. A miss leaves the entry untouched.
 */
#include "engine/physics/RayShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kParallel = 1e-12f;

// Ray against a ball around `center`; `origin` and `center` in the same space.
bool RaySphere(const btVector3& origin, const btVector3& direction, const btVector3& center, float radius,
               float maxDistance, RayEntry& entry) {
  const btVector3 m = origin - center;
  const float b = m.dot(direction);
  const float c = m.dot(m) - radius * radius;
  // Starting inside or on the ball is a miss. From outside, a positive b means the ray heads away
  // and both roots lie behind it.
  if (c <= 0.0f || b > 0.0f) return false;
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) return false;
  // The nearer root of t * t + 2 * b * t + c = 0, which holds for a unit direction. From 5 away
  // straight at a ball of radius 1, b is -5 and c is 24, so t is 5 - 1 = 4.
  const float t = -b - std::sqrt(discriminant);
  if (t > maxDistance) return false;
  entry.distance = std::max(t, 0.0f);
  entry.normal = (m + direction * entry.distance) / radius;
  return true;
}

// Ray against a box of `half` extents around the local origin (slab test).
bool RayBox(const btVector3& origin, const btVector3& direction, const btVector3& half, float maxDistance,
            RayEntry& entry) {
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  int axis = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them, so it must already lie between
    // them; this also avoids dividing by almost zero.
    if (std::abs(direction[i]) < kParallel) {
      if (origin[i] < -half[i] || origin[i] > half[i]) return false;
      continue;
    }
    const float inverse = 1.0f / direction[i];
    float t0 = (-half[i] - origin[i]) * inverse;
    float t1 = (half[i] - origin[i]) * inverse;
    if (t0 > t1) std::swap(t0, t1);
    // The last slab entered decides both the distance and the face whose normal is reported; on a
    // tie the earlier axis stays.
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  // A negative entry means the ray starts inside the box or the box is behind it.
  if (enter < 0.0f || enter > maxDistance) return false;
  entry.distance = enter;
  entry.normal = btVector3(0.0f, 0.0f, 0.0f);
  entry.normal[axis] = direction[axis] > 0.0f ? -1.0f : 1.0f;
  return true;
}

// Ray against a capsule along local `axis`: a cylinder of `halfHeight` either
// side of the origin capped by two balls of `radius`.
bool RayCapsule(const btVector3& origin, const btVector3& direction, int axis, float halfHeight, float radius,
                float maxDistance, RayEntry& entry) {
  const float along = std::clamp(origin[axis], -halfHeight, halfHeight);
  btVector3 nearest(0.0f, 0.0f, 0.0f);
  nearest[axis] = along;
  // Measured from the closest point of the core segment, this rejects starts inside the cylinder
  // or either ball before the surfaces are tried one by one.
  if ((origin - nearest).length2() <= radius * radius) return false;
  bool hit = false;
  btVector3 flatOrigin = origin, flatDirection = direction;
  flatOrigin[axis] = 0.0f;
  flatDirection[axis] = 0.0f;
  // Below 1 when the ray tilts along the axis. The flattened direction is not normalized again, so
  // the root divided by a is still a distance along the real ray.
  const float a = flatDirection.length2();
  if (a > kParallel) {
    const float b = flatOrigin.dot(flatDirection);
    const float c = flatOrigin.length2() - radius * radius;
    const float discriminant = b * b - a * c;
    if (discriminant >= 0.0f) {
      const float t = (-b - std::sqrt(discriminant)) / a;
      const float height = origin[axis] + direction[axis] * t;
      // The quadratic describes an endless cylinder, so hits above or below the straight part are
      // left to the caps.
      if (t >= 0.0f && t <= maxDistance && std::abs(height) <= halfHeight) {
        entry.distance = t;
        entry.normal = (flatOrigin + flatDirection * t) / radius;
        hit = true;
      }
    }
  }
  for (const float end : {-halfHeight, halfHeight}) {
    btVector3 center(0.0f, 0.0f, 0.0f);
    center[axis] = end;
    RayEntry cap;
    if (RaySphere(origin, direction, center, radius, hit ? entry.distance : maxDistance, cap) &&
        (!hit || cap.distance < entry.distance)) {
      entry = cap;
      hit = true;
    }
  }
  return hit;
}

}  // namespace

RayShapeResult IntersectPrimitive(const btCollisionObject& object, const btVector3& origin, const btVector3& direction,
                                  float maxDistance, RayEntry& entry) {
  const btCollisionShape& shape = *object.getCollisionShape();
  const btTransform& pose = object.getWorldTransform();
  const int type = shape.getShapeType();
  if (type == SPHERE_SHAPE_PROXYTYPE) {
    const float radius = static_cast<const btSphereShape&>(shape).getRadius();
    return RaySphere(origin, direction, pose.getOrigin(), radius, maxDistance, entry) ? RayShapeResult::Hit
                                                                                      : RayShapeResult::Miss;
  }
  if (type != BOX_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE) return RayShapeResult::NotPrimitive;
  const btVector3 localOrigin = pose.invXform(origin);
  // A vector times the basis applies the transposed matrix, which undoes the rotation; a direction
  // takes no shift.
  const btVector3 localDirection = direction * pose.getBasis();
  bool hit;
  if (type == BOX_SHAPE_PROXYTYPE) {
    const auto& box = static_cast<const btBoxShape&>(shape);
    hit = RayBox(localOrigin, localDirection, box.getHalfExtentsWithMargin(), maxDistance, entry);
  } else {
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    hit = RayCapsule(localOrigin, localDirection, capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(),
                     maxDistance, entry);
  }
  if (!hit) return RayShapeResult::Miss;
  entry.normal = pose.getBasis() * entry.normal;
  return RayShapeResult::Hit;
}
