#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavMeshSettings.h"

class NavMeshSurface;
class NavMeshObstacle;

// A carve volume: a convex footprint on the ground plane and a height range.
struct NavMeshCarve {
  std::vector<glm::vec3> footprint;  // convex, y ignored
  float minY = 0.0f;
  float maxY = 0.0f;
};

// Everything a bake needs, in world space, gathered from a live scene or from a
// scene file on the loading worker.
struct NavMeshBakeInput {
  NavMeshBakeSettings settings;
  std::vector<float> vertices;  // x, y, z
  std::vector<int> triangles;   // (b - a) x (c - a) points out of the solid
  std::vector<NavMeshCarve> carves;

  bool empty() const { return triangles.empty(); }
  // Adds a walkable surface placed by `world`; `owner` names it in error lines.
  void AddSurface(const NavMeshSurface& surface, const glm::mat4& world, const std::string& owner);
  void AddObstacle(const NavMeshObstacle& obstacle, const glm::mat4& world);
};
