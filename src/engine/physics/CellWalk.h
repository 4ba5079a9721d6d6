#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include <btBulletCollisionCommon.h>

// The cubic cells of one size that a ray passes through, in order along it
// (Amanatides and Woo's grid walk). Coordinates must keep the cells in range
// of 32 bits, which the grid checks before walking.
struct CellWalk {
  CellWalk(const btVector3& from, const btVector3& direction, float size) {
    constexpr float kNever = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
      cell[i] = static_cast<int32_t>(std::floor(from[i] / size));
      if (direction[i] == 0.0f) {
        step[i] = 0;
        border[i] = kNever;
        spacing[i] = kNever;
        continue;
      }
      step[i] = direction[i] > 0.0f ? 1 : -1;
      const float edge = static_cast<float>(cell[i] + (step[i] > 0 ? 1 : 0)) * size;
      border[i] = (edge - from[i]) / direction[i];
      spacing[i] = size / std::abs(direction[i]);
    }
  }

  // Steps into the next cell; false when the ray reaches it only beyond `reach`.
  bool Advance(float reach) {
    int axis = border[0] < border[1] ? 0 : 1;
    if (border[2] < border[axis]) axis = 2;
    if (border[axis] > reach) return false;
    cell[axis] += step[axis];
    border[axis] += spacing[axis];
    return true;
  }

  std::array<int32_t, 3> cell{};
  std::array<int32_t, 3> step{};
  std::array<float, 3> border{};   // distance along the ray to the next cell border, per axis
  std::array<float, 3> spacing{};  // distance along the ray between borders, per axis
};
