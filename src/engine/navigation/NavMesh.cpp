/*
 * Answers navmesh queries through the navigation system's query object, which is fetched on each
 * call and may be null.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/NavigationSystem.h"

namespace {
NavMeshQuery* ActiveQuery() { return Engine::Current().System<NavigationSystem>().query(); }
}  // namespace

bool NavMesh::SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance) {
  hit = {};
  NavMeshQuery* query = ActiveQuery();
  return query && query->Sample(sourcePosition, maxDistance, hit);
}

bool NavMesh::CalculatePath(const glm::vec3& source, const glm::vec3& target, NavMeshPath& path) {
  path.Clear();
  NavMeshQuery* query = ActiveQuery();
  // Without a query nothing is planned, and the status of the cleared path decides the result.
  if (query) query->Plan(source, target, kEndSearch, path);
  return path.status != NavMeshPathStatus::None;
}
