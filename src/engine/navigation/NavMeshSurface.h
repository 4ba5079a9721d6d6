#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Reflection.h"

enum class NavSurfaceShape { Box, Plane, Heightfield };

template <>
struct EnumNames<NavSurfaceShape> {
  static constexpr std::pair<NavSurfaceShape, const char*> names[] = {
      {NavSurfaceShape::Box, "Box"}, {NavSurfaceShape::Plane, "Plane"}, {NavSurfaceShape::Heightfield, "Heightfield"}};
};

// Marks the entity's ground as walkable for the scene's navmesh bake. The shape
// is described here, in the entity's local space, so baking needs no renderer:
//   Box          a solid of `size` around `center` (its top is what agents walk on);
//   Plane        a flat rectangle `size.x` by `size.z` at `center`;
//   Heightfield  a grid of `heights` (row by row along +Z, `heightColumns` per row)
//                spread over `size.x` by `size.z`, corner at `center` - size/2.
class NavMeshSurface : public Component {
 public:
  NavSurfaceShape shape = NavSurfaceShape::Plane;
  glm::vec3 center{0.0f};
  glm::vec3 size{10.0f, 1.0f, 10.0f};
  std::vector<float> heights;
  int heightColumns = 0;

  static void Reflect(TypeBuilder<NavMeshSurface>& t);
};
