#pragma once

#include <memory>

#include "engine/navigation/NavMeshBakeInput.h"
#include "engine/navigation/NavMeshData.h"

// Builds a Detour navmesh from walkable geometry with Recast: rasterise, carve
// the obstacles, erode by the agent radius, partition, polygonise. Safe to run
// on a worker thread. Null (with a log line) when nothing walkable results.
std::shared_ptr<NavMeshData> BakeNavMesh(const NavMeshBakeInput& input);
