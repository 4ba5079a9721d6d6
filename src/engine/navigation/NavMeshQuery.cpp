/*
 * Wraps one dtNavMeshQuery to snap points onto a navmesh and plan corner paths across it. Sample
 * and Plan both go through Nearest, which turns a point into a polygon and a position on it. Plan
 * then searches a corridor of polygons and straightens it into corners, in buffers the constructor
 * sized. Both use query_ unchecked, so valid() must hold first.
 */
#include "engine/navigation/NavMeshQuery.h"

#include <DetourNavMesh.h>

NavMeshQuery::NavMeshQuery(std::shared_ptr<NavMeshData> navMesh)
    : navMesh_(std::move(navMesh)), polygons_(kMaxPathPolygons), cornerVerts_(kMaxPathPolygons * 3) {
  query_ = dtAllocNavMeshQuery();
  if (query_ && dtStatusFailed(query_->init(navMesh_->mesh(), kMaxSearchNodes))) {
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
  }
}

NavMeshQuery::~NavMeshQuery() { dtFreeNavMeshQuery(query_); }

bool NavMeshQuery::Nearest(const glm::vec3& point, const glm::vec3& halfExtents, dtPolyRef& ref,
                           glm::vec3& nearest) const {
  ref = 0;
  // Detour reports success with a zero ref when no polygon lies in the search box, so both are
  // tested.
  return dtStatusSucceed(query_->findNearestPoly(&point.x, &halfExtents.x, &filter_, &ref, &nearest.x)) && ref != 0;
}

bool NavMeshQuery::Sample(const glm::vec3& point, float maxDistance, NavMeshHit& hit) const {
  hit = {};
  dtPolyRef ref;
  glm::vec3 nearest;
  if (!(maxDistance > 0.0f) || !Nearest(point, glm::vec3(maxDistance), ref, nearest)) return false;
  const float distance = glm::distance(point, nearest);
  // The search box reaches further at its corners than maxDistance: with 2, a point 1.5 away on
  // each axis is in the box but about 2.6 away.
  if (distance > maxDistance) return false;
  hit = {nearest, distance, true};
  return true;
}

void NavMeshQuery::Plan(const glm::vec3& source, const glm::vec3& target, const glm::vec3& endSearch,
                        NavMeshPath& path) {
  path.Clear();
  dtPolyRef startRef, endRef;
  glm::vec3 start, end;
  if (!Nearest(source, endSearch, startRef, start) || !Nearest(target, endSearch, endRef, end)) return;
  int polygonCount = 0;
  const dtStatus found =
      query_->findPath(startRef, endRef, &start.x, &end.x, &filter_, polygons_.data(), &polygonCount, kMaxPathPolygons);
  if (dtStatusFailed(found) || polygonCount == 0) return;
  // A search that cannot reach endRef still succeeds, with a corridor that stops at another
  // polygon.
  const bool partial = polygons_[polygonCount - 1] != endRef;
  // A partial path ends at the point of its last polygon nearest the target.
  if (partial) query_->closestPointOnPoly(polygons_[polygonCount - 1], &end.x, &end.x, nullptr);
  int cornerCount = 0;
  if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polygons_.data(), polygonCount, cornerVerts_.data(),
                                              nullptr, nullptr, &cornerCount, kMaxPathPolygons))) {
    return;
  }
  for (int i = 0; i < cornerCount; ++i) {
    path.corners.emplace_back(cornerVerts_[i * 3], cornerVerts_[i * 3 + 1], cornerVerts_[i * 3 + 2]);
  }
  path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}
