#pragma once

#include <vector>

#include <glm/glm.hpp>

// Complete: the path reaches the target. Partial: the target cannot be reached
// and the path ends at the reachable point nearest it. None: no path (an end
// is off the navmesh, or the scene has none).
enum class NavMeshPathStatus { Complete, Partial, None };

// A planned walk over the navmesh: its corners from the start to the end,
// both included. Reuse one to plan without allocating once it has grown.
struct NavMeshPath {
  std::vector<glm::vec3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::None;

  void Clear() {
    corners.clear();
    status = NavMeshPathStatus::None;
  }
};
