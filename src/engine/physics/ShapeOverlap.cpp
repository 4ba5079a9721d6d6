/*
 * Tells whether two placed collision objects overlap or touch, choosing the test by their shape
 * types. ShapesOverlap turns away anything not convex, then SweptOf reduces spheres and capsules
 * to a segment and a radius. Two such shapes are compared by the distance of their segments, a
 * ball against a box is tested in the box's own frame, and the remaining convex pairs go to GJK.
 * No state is kept between calls.
 */
#include "engine/physics/ShapeOverlap.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace {

// A sphere or capsule as the segment it is swept around (a point for a sphere).
struct Swept {
  btVector3 start;
  btVector3 end;
  float radius;
};

// On false `swept` is left unset, so callers must test the result before reading it.
bool SweptOf(const btCollisionObject& object, Swept& swept) {
  const btCollisionShape& shape = *object.getCollisionShape();
  const btTransform& pose = object.getWorldTransform();
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    swept = {pose.getOrigin(), pose.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius()};
    return true;
  }
  if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    // getHalfHeight leaves out the round caps, so the segment ends at the cap centres: half height
    // 1 and radius 0.5 give a segment 2 long in a capsule 3 long.
    const btVector3 half = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    swept = {pose.getOrigin() - half, pose.getOrigin() + half, capsule.getRadius()};
    return true;
  }
  return false;
}

// Squared distance between segments p0-p1 and q0-q1 (either may be a point).
float SegmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
  constexpr float kTiny = 1e-12f;
  const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const float a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  float s = 0.0f, t = 0.0f;
  // Points have no direction, and dividing by their squared length would be a division by zero, so
  // each degenerate case is split off before a or e is used as a divisor.
  if (a <= kTiny && e <= kTiny) return r.length2();
  if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = d1.dot(r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = d1.dot(d2), denominator = a * e - b * b;
      // Parallel segments have no single nearest pair, so s starts at 0 and the clamping of t
      // below corrects it. For p from x = 0 to 1 and q from x = 3 to 5, t comes out as -1.5, is
      // set to 0, and s becomes 1: squared distance 4.
      s = denominator > kTiny ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

// Clamps the ball's centre to the box in box space, which gives the box's nearest point. A centre
// inside is its own nearest point, so the distance is 0 and the ball meets the box.
bool BallMeetsBox(const Swept& ball, const btCollisionObject& box) {
  const btVector3 half = static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
  const btVector3 local = box.getWorldTransform().invXform(ball.start);
  btVector3 nearest = local;
  nearest.setMax(-half);
  nearest.setMin(half);
  return (local - nearest).length2() <= ball.radius * ball.radius;
}

// GJK on the cores grown by their margins: no penetration depth is worked out.
bool ConvexShapesMeet(const btCollisionObject& a, const btCollisionObject& b) {
  const auto* convexA = static_cast<const btConvexShape*>(a.getCollisionShape());
  const auto* convexB = static_cast<const btConvexShape*>(b.getCollisionShape());
  const btTransform& poseA = a.getWorldTransform();
  const btTransform& poseB = b.getWorldTransform();
  btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
  // GJK needs a direction to start from, and coinciding origins give none.
  if (guess.fuzzyZero()) guess.setValue(1.0f, 0.0f, 0.0f);
  btGjkEpaSolver2::sResults result;
  if (!btGjkEpaSolver2::Distance(convexA, poseA, convexB, poseB, guess, result)) return true;  // the cores meet
  return result.distance <= convexA->getMargin() + convexB->getMargin();
}

bool IsBox(const btCollisionObject& object) {
  return object.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

}  // namespace

// Balls and capsules against each other by the distance of their segments, a
// ball against a box by its nearest point; anything else through GJK.
bool ShapesOverlap(const btCollisionObject& a, const btCollisionObject& b) {
  // ConvexShapesMeet casts both shapes to btConvexShape without checking, so this test must come
  // first.
  if (!a.getCollisionShape()->isConvex() || !b.getCollisionShape()->isConvex()) return false;
  Swept sa, sb;
  const bool sweptA = SweptOf(a, sa), sweptB = SweptOf(b, sb);
  if (sweptA && sweptB) {
    const float reach = sa.radius + sb.radius;
    return SegmentDistance2(sa.start, sa.end, sb.start, sb.end) <= reach * reach;
  }
  // Equal ends mark a ball; a capsule with any length against a box goes on to GJK.
  if (sweptA && sa.start == sa.end && IsBox(b)) return BallMeetsBox(sa, b);
  if (sweptB && sb.start == sb.end && IsBox(a)) return BallMeetsBox(sb, a);
  return ConvexShapesMeet(a, b);
}
