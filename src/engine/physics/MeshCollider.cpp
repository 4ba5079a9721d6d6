/*
 * Turns custom triangles, a flat rectangle or a grid of heights into one triangle list and a
 * Bullet bounding volume hierarchy over it. The setters only store their input and mark the
 * triangles stale; the list is rebuilt when it is next read or when BuildShape runs. The shape
 * handed out is a thin scaled wrapper round the unscaled hierarchy, which reads the vertex and
 * index arrays in place. Those arrays and the hierarchy must therefore outlive each wrapper and
 * stay put while one is in use.
 */
#include "engine/physics/MeshCollider.h"

#include <string>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsRanges.h"

MeshCollider::MeshCollider() = default;

// The world's shape points into this collider's triangles, which go before the base class does.
MeshCollider::~MeshCollider() { LeaveWorld(); }

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
  // The indices carry no range because their limit is the vertex count, which BuildTriangles
  // checks.
  t.Base<Collider>()
      .Field("shape", &MeshCollider::shape_)
      .Field("size", &MeshCollider::size_, PhysicsRanges::kGroundExtent)
      .Field("heights", &MeshCollider::heights_, PhysicsRanges::kHeight)
      .Field("heightColumns", &MeshCollider::heightColumns_, PhysicsRanges::kHeightColumns)
      .Field("vertices", &MeshCollider::customVertices_, PhysicsRanges::kOffset)
      .Field("indices", &MeshCollider::customIndices_);
}

void MeshCollider::SetTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  shape_ = MeshColliderShape::Custom;
  customVertices_ = std::move(vertices);
  customIndices_ = std::move(indices);
  MeshChanged();
}

void MeshCollider::SetPlane(const glm::vec3& size) {
  shape_ = MeshColliderShape::Plane;
  size_ = size;
  MeshChanged();
}

void MeshCollider::SetHeightfield(std::vector<float> heights, int heightColumns, const glm::vec3& size) {
  shape_ = MeshColliderShape::Heightfield;
  heights_ = std::move(heights);
  heightColumns_ = heightColumns;
  size_ = size;
  MeshChanged();
}

const std::vector<glm::vec3>& MeshCollider::vertices() {
  BuildTriangles();
  return vertices_;
}

const std::vector<uint32_t>& MeshCollider::indices() {
  BuildTriangles();
  return indices_;
}

int MeshCollider::triangleCount() { return static_cast<int>(indices().size() / 3); }

void MeshCollider::MeshChanged() {
  // Cleared before ShapeChanged, so that a BuildShape reached from there already sees the
  // triangles as stale.
  trianglesBuilt_ = false;
  ShapeChanged();
}

namespace {

// Splits a quad along its a-c diagonal. The callers go round from the -X -Z corner through +X, so
// this order makes both normals point up: corners 0, 1, 2, 3 give 0 2 1 and 0 3 2.
void AddQuad(std::vector<uint32_t>& indices, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  indices.insert(indices.end(), {a, c, b, a, d, c});
}

// Keeps Bullet from reading past the vertex array. An empty list passes, so a collider with no
// triangles is not an error.
bool IndicesFit(const std::vector<uint32_t>& indices, size_t vertexCount) {
  if (indices.size() % 3 != 0) return false;
  for (uint32_t index : indices) {
    if (index >= vertexCount) return false;
  }
  return true;
}

}  // namespace

void MeshCollider::BuildTriangles() {
  if (trianglesBuilt_) return;
  // Set before the work, so bad data is logged once and the mesh stays empty until MeshChanged.
  trianglesBuilt_ = true;
  // The hierarchy points at the triangle array, which points into the two vectors, so they are
  // dropped in that order.
  bvh_.reset();
  triangleArray_.reset();
  vertices_.clear();
  indices_.clear();
  const float hx = size_.x * 0.5f, hz = size_.z * 0.5f;
  switch (shape_) {
    case MeshColliderShape::Custom:
      if (!IndicesFit(customIndices_, customVertices_.size())) {
        Log::Error("MeshCollider on \"" + entity().name +
                   "\": expected indices in threes, each less than the vertex count (" +
                   std::to_string(customVertices_.size()) + ")");
        return;
      }
      vertices_ = customVertices_;
      indices_ = customIndices_;
      return;
    case MeshColliderShape::Plane:
      vertices_ = {{-hx, 0.0f, -hz}, {hx, 0.0f, -hz}, {hx, 0.0f, hz}, {-hx, 0.0f, hz}};
      AddQuad(indices_, 0, 1, 2, 3);
      return;
    case MeshColliderShape::Heightfield: {
      const int columns = heightColumns_;
      // Integer division ignores an unfinished last row: 7 heights in 3 columns make 2 rows and
      // the seventh is unused. The test avoids dividing by the default 0 columns.
      const int rows = columns > 0 ? static_cast<int>(heights_.size()) / columns : 0;
      if (columns < 2 || rows < 2) {
        Log::Error("MeshCollider on \"" + entity().name +
                   "\": expected heights to fill at least 2 rows of heightColumns (2 or more) samples");
        return;
      }
      // There is one gap fewer than samples: 100 wide with 3 columns gives steps of 50, at x =
      // -50, 0 and 50.
      const float dx = size_.x / static_cast<float>(columns - 1);
      const float dz = size_.z / static_cast<float>(rows - 1);
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) vertices_.push_back({-hx + dx * c, heights_[r * columns + c], -hz + dz * r});
      }
      // Each cell reaches to the next row and column, so both loops stop one short; 3 by 3 samples
      // give 4 cells and 8 triangles.
      for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
          const auto at = [columns](int row, int column) { return static_cast<uint32_t>(row * columns + column); };
          AddQuad(indices_, at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
        }
      }
      return;
    }
  }
}

void MeshCollider::BuildBvh() {
  // Leaves bvh_ null, which BuildShape answers with an empty shape.
  if (indices_.empty()) return;
  btIndexedMesh mesh;
  mesh.m_numTriangles = static_cast<int>(indices_.size() / 3);
  mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
  mesh.m_triangleIndexStride = 3 * sizeof(uint32_t);
  mesh.m_numVertices = static_cast<int>(vertices_.size());
  mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
  mesh.m_vertexStride = sizeof(glm::vec3);
  mesh.m_indexType = PHY_INTEGER;
  mesh.m_vertexType = PHY_FLOAT;
  auto triangles = std::make_unique<btTriangleIndexVertexArray>();
  triangles->addIndexedMesh(mesh, PHY_INTEGER);
  bvh_ = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
  // Moving the pointer leaves the array at the same address, so the one the hierarchy holds stays
  // valid.
  triangleArray_ = std::move(triangles);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale) {
  // A change of scale alone reuses the hierarchy. If vertices() has already rebuilt the list,
  // BuildTriangles returns at once and only the hierarchy is made.
  if (!bvh_ || !trianglesBuilt_) {
    BuildTriangles();
    BuildBvh();
  }
  if (!bvh_) return std::make_unique<btEmptyShape>();
  return std::make_unique<btScaledBvhTriangleMeshShape>(bvh_.get(), ToBullet(scale));
}
