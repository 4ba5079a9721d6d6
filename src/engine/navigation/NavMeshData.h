#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/navigation/NavMeshSettings.h"

class dtNavMesh;

// A scene's baked navmesh (one Detour tile), attached to the scene with
// `Scene::SetData`. Read-only once baked; queries run through the navigation system.
class NavMeshData : public std::enable_shared_from_this<NavMeshData> {
 public:
  NavMeshData(dtNavMesh* mesh, const NavMeshBakeSettings& settings, int polygonCount, glm::vec3 boundsMin,
              glm::vec3 boundsMax);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  dtNavMesh* mesh() const { return mesh_; }
  const NavMeshBakeSettings& settings() const { return settings_; }
  int polygonCount() const { return polygonCount_; }
  glm::vec3 boundsMin() const { return boundsMin_; }
  glm::vec3 boundsMax() const { return boundsMax_; }

 private:
  dtNavMesh* mesh_;
  NavMeshBakeSettings settings_;
  int polygonCount_;
  glm::vec3 boundsMin_;
  glm::vec3 boundsMax_;
};
