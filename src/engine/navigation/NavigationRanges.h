#pragma once

#include "engine/core/Reflection.h"

// The sane range of each navigation setting (metres, degrees, seconds): a scene or
// prefab outside them is refused when it loads, and the baker refuses bake settings
// made in code outside them, before Recast or Detour is asked to work with them.
namespace NavigationRanges {
// Bake settings.
inline constexpr FieldRange kAgentRadius{0.0, 10.0};
inline constexpr FieldRange kAgentHeight{0.1, 20.0};
inline constexpr FieldRange kAgentClimb{0.0, 10.0};
inline constexpr FieldRange kAgentSlope{1.0, 89.0};
inline constexpr FieldRange kCellSize{0.05, 5.0};
inline constexpr FieldRange kCellHeight{0.01, 2.0};
// Walkable surfaces and obstacles.
inline constexpr FieldRange kOffset{-1.0e5, 1.0e5};
inline constexpr FieldRange kSurfaceExtent{0.0, 1.0e5};
inline constexpr FieldRange kObstacleExtent{0.0, 1.0e4};
inline constexpr FieldRange kHeight{-1.0e4, 1.0e4};
inline constexpr FieldRange kHeightColumns{0.0, 4096.0};
// Agents.
inline constexpr FieldRange kAgentSpeed{0.0, 1000.0};
inline constexpr FieldRange kAgentAngularSpeed{0.0, 1.0e5};
inline constexpr FieldRange kAgentAcceleration{0.0, 1.0e5};
inline constexpr FieldRange kStoppingDistance{0.0, 1000.0};
}  // namespace NavigationRanges
