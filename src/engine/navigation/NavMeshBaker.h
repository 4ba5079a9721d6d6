#pragma once

#include <memory>
#include <string>

#include "engine/navigation/NavMeshBakeInput.h"
#include "engine/navigation/NavMeshData.h"

// Builds a Detour navmesh from walkable geometry with Recast: rasterise, carve
// the obstacles, erode by the agent radius, partition, polygonise. Safe to run
// on a worker thread. Null (with a log line) when nothing walkable results, when the
// settings are outside their ranges (NavigationRanges.h) or the grid is too large.
std::shared_ptr<NavMeshData> BakeNavMesh(const NavMeshBakeInput& input);

// A bake rasterises into a grid of (area / cellSize^2) cells; past this many the memory
// and time it takes are no longer a game's (2048 x 2048 cells, 400 m square at 0.2 m).
inline constexpr long long kMaxBakeCells = 2048LL * 2048LL;
// Why the input's grid is too large to bake, or an empty text.
std::string BakeGridProblem(const NavMeshBakeInput& input);
