/*
 * Shares ownership of the navmesh with the scene, so the mesh that query_ points into lives at
 * least as long as the query. Plan overwrites the scratch buffers, so calls to it on one object
 * must not overlap.
 */
#pragma once

#include <memory>
#include <vector>

#include <DetourNavMeshQuery.h>
#include <glm/glm.hpp>

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

// Detour's point and path queries over one baked navmesh, with the scratch
// space a plan needs kept between calls.
class NavMeshQuery {
 public:
  explicit NavMeshQuery(std::shared_ptr<NavMeshData> navMesh);
  ~NavMeshQuery();
  NavMeshQuery(const NavMeshQuery&) = delete;
  NavMeshQuery& operator=(const NavMeshQuery&) = delete;

  bool valid() const { return query_ != nullptr; }
  const NavMeshData* navMesh() const { return navMesh_.get(); }

  bool Sample(const glm::vec3& point, float maxDistance, NavMeshHit& hit) const;
  void Plan(const glm::vec3& source, const glm::vec3& target, const glm::vec3& endSearch, NavMeshPath& path);

  static constexpr int kMaxSearchNodes = 2048;
  // Caps the corridor and the corners alike: 256 polygon refs in polygons_ and 256 * 3 = 768
  // floats in cornerVerts_.
  static constexpr int kMaxPathPolygons = 256;

 private:
  bool Nearest(const glm::vec3& point, const glm::vec3& halfExtents, dtPolyRef& ref, glm::vec3& nearest) const;

  std::shared_ptr<NavMeshData> navMesh_;
  dtNavMeshQuery* query_ = nullptr;
  dtQueryFilter filter_;
  std::vector<dtPolyRef> polygons_;
  std::vector<float> cornerVerts_;
};
