#pragma once

#include <btBulletCollisionCommon.h>

// Whether two placed convex objects overlap or touch: a yes or no from GJK on
// their cores, grown by their margins, without the penetration depth that
// contact generation would work out.
bool ShapesOverlap(const btCollisionObject& a, const btCollisionObject& b);
