/*
 * Takes ownership of the baked Detour mesh: the constructor stores the pointer and the destructor
 * frees it.
 */
#include "engine/navigation/NavMeshData.h"

#include <DetourNavMesh.h>

NavMeshData::NavMeshData(dtNavMesh* mesh, const NavMeshBakeSettings& settings, int polygonCount, glm::vec3 boundsMin,
                         glm::vec3 boundsMax)
    : mesh_(mesh), settings_(settings), polygonCount_(polygonCount), boundsMin_(boundsMin), boundsMax_(boundsMax) {}

NavMeshData::~NavMeshData() { dtFreeNavMesh(mesh_); }
