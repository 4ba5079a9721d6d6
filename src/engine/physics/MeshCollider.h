#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

// Where a MeshCollider's triangles come from, laid out in the entity's local
// space around `center` as NavMeshSurface lays out the same shapes:
//   Custom       `vertices` and `indices` (three per triangle), from the file or SetTriangles;
//   Plane        a flat rectangle `size.x` by `size.z`;
//   Heightfield  a grid of `heights` (row by row along +Z, `heightColumns` per row)
//                spread over `size.x` by `size.z`, each sample `heights[i]` above center.y.
enum class MeshColliderShape { Custom, Plane, Heightfield };

template <>
struct EnumNames<MeshColliderShape> {
  static constexpr std::array<std::pair<MeshColliderShape, const char*>, 3> names{
      {{MeshColliderShape::Custom, "Custom"},
       {MeshColliderShape::Plane, "Plane"},
       {MeshColliderShape::Heightfield, "Heightfield"}}};
};

// Static level geometry: a triangle mesh that stops rays and falling bodies.
// It is never a trigger, never pairs with triggers and never carries a
// simulated body. Scene forms:
//   {"type": "MeshCollider", "shape": "Plane", "size": [200, 0, 200]}
//   {"type": "MeshCollider", "shape": "Heightfield", "size": [100, 0, 100],
//    "heightColumns": 3, "heights": [0, 1, 0,  0, 2, 0,  0, 1, 0]}
//   {"type": "MeshCollider", "vertices": [[0,0,0], [1,0,0], [0,0,1]], "indices": [0, 1, 2]}
// Bad triangle data (an index past the vertices, a grid short of 2 by 2) is
// logged with the entity's name and leaves the collider empty.
class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;
  static void Reflect(TypeBuilder<MeshCollider>& t);

  bool isLevelGeometry() const override { return true; }

  MeshColliderShape shape() const { return shape_; }
  void SetTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
  void SetPlane(const glm::vec3& size);
  void SetHeightfield(std::vector<float> heights, int heightColumns, const glm::vec3& size);

  // The triangles in use, in the entity's local space (centre offset applied
  // when the collider is placed, not here): for navigation baking and tools.
  const std::vector<glm::vec3>& vertices();
  const std::vector<uint32_t>& indices();
  int triangleCount();

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;

 private:
  void MeshChanged();
  void BuildTriangles();
  void BuildBvh();

  MeshColliderShape shape_ = MeshColliderShape::Custom;
  glm::vec3 size_{10.0f, 0.0f, 10.0f};
  std::vector<float> heights_;
  int heightColumns_ = 0;
  std::vector<glm::vec3> customVertices_;
  std::vector<uint32_t> customIndices_;

  bool trianglesBuilt_ = false;
  std::vector<glm::vec3> vertices_;
  std::vector<uint32_t> indices_;
  std::unique_ptr<btTriangleIndexVertexArray> triangleArray_;
  std::unique_ptr<btBvhTriangleMeshShape> bvh_;
};
