#pragma once

#include <glm/glm.hpp>

#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

// Queries on the active scene's navmesh, for code that plans without an agent
// (spawn points, whether a character can reach a spot, where to stand).
class NavMesh {
 public:
  // The navmesh point nearest `sourcePosition` no further than `maxDistance`
  // away; false (and `hit.hit` false) when there is none.
  static bool SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance);
  // Plans from `source` to `target`; each end snaps to the navmesh within
  // kEndSearch of it. True when `path` holds a Complete or Partial path.
  static bool CalculatePath(const glm::vec3& source, const glm::vec3& target, NavMeshPath& path);

  // Half extents of the box searched round each end of a path, in metres.
  static constexpr glm::vec3 kEndSearch{2.0f, 4.0f, 2.0f};
};
