#pragma once

#include <limits>

#include "engine/core/Reflection.h"

// The sane range of each physics setting a content file sets (metres, kilograms): a
// scene or prefab outside them is refused when it loads, before Bullet sees the value.
namespace PhysicsRanges {
inline constexpr FieldRange kOffset{-1.0e5, 1.0e5};     // centres and mesh vertices
inline constexpr FieldRange kExtent{0.0, 1.0e4};        // box sizes, radii, capsule heights
inline constexpr FieldRange kGroundExtent{0.0, 1.0e5};  // planes and heightfields
inline constexpr FieldRange kHeight{-1.0e4, 1.0e4};     // heightfield samples
inline constexpr FieldRange kHeightColumns{0.0, 4096.0};
inline constexpr FieldRange kAxis{0.0, 2.0};  // capsule direction: x, y or z
inline constexpr FieldRange kMass{0.0, 1.0e9};
inline constexpr FieldRange kDrag{0.0, std::numeric_limits<double>::infinity()};
}  // namespace PhysicsRanges
