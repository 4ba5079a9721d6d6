/*
 * Turns surfaces and obstacles into the world-space triangles and carve volumes of a bake.
 * AddSurface builds its shape in local space and sends it through a MeshAppender, which transforms
 * the vertices and offsets the indices, so all surfaces share two arrays. AddObstacle adds no
 * triangles; it reduces a transformed box to a convex outline and a height range. Winding matters
 * throughout, because Recast judges slope by the face normal and does not walk on faces that point
 * down.
 */
#include "engine/navigation/NavMeshBakeInput.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"

namespace {

// Appends the world-space vertices and the triangles of a local mesh, keeping
// faces pointing the same way under mirroring transforms.
class MeshAppender {
 public:
  MeshAppender(NavMeshBakeInput& input, const glm::mat4& world)
      : input_(input),
        world_(world),
        base_(static_cast<int>(input.vertices.size() / 3)),
        mirrored_(glm::determinant(glm::mat3(world)) < 0.0f) {}

  void Vertex(const glm::vec3& local) {
    glm::vec3 p = glm::vec3(world_ * glm::vec4(local, 1.0f));
    input_.vertices.insert(input_.vertices.end(), {p.x, p.y, p.z});
  }
  void Triangle(int a, int b, int c) {
    // A negative determinant, as from scale (-1, 1, 1), turns faces inside out; swapping two
    // corners turns them back.
    if (mirrored_) std::swap(b, c);
    input_.triangles.insert(input_.triangles.end(), {base_ + a, base_ + b, base_ + c});
  }
  void Quad(int a, int b, int c, int d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

 private:
  NavMeshBakeInput& input_;
  glm::mat4 world_;
  // Vertices stored before this mesh: with 8 already there, local index 0 becomes 8. Each mesh
  // therefore needs its own appender, made before its first vertex is added.
  int base_;
  bool mirrored_;
};

// Corners 0 to 3 go round the bottom and 4 to 7 lie above them in the same order; the face lists
// in AddBox rely on this.
std::array<glm::vec3, 8> BoxCorners(const glm::vec3& center, const glm::vec3& size) {
  const glm::vec3 h = size * 0.5f;
  return {center + glm::vec3(-h.x, -h.y, -h.z), center + glm::vec3(h.x, -h.y, -h.z), center + glm::vec3(h.x, -h.y, h.z),
          center + glm::vec3(-h.x, -h.y, h.z),  center + glm::vec3(-h.x, h.y, -h.z), center + glm::vec3(h.x, h.y, -h.z),
          center + glm::vec3(h.x, h.y, h.z),    center + glm::vec3(-h.x, h.y, h.z)};
}

// Faces wound counter-clockwise seen from outside (+Y up, so the top reads as ground).
void AddBox(MeshAppender& mesh, const glm::vec3& center, const glm::vec3& size) {
  for (const glm::vec3& c : BoxCorners(center, size)) mesh.Vertex(c);
  mesh.Quad(4, 7, 6, 5);  // top
  mesh.Quad(0, 1, 2, 3);  // bottom
  mesh.Quad(0, 4, 5, 1);  // -Z
  mesh.Quad(2, 6, 7, 3);  // +Z
  mesh.Quad(1, 5, 6, 2);  // +X
  mesh.Quad(3, 7, 4, 0);  // -X
}

void AddPlane(MeshAppender& mesh, const glm::vec3& center, const glm::vec3& size) {
  const float hx = size.x * 0.5f, hz = size.z * 0.5f;
  mesh.Vertex(center + glm::vec3(-hx, 0, -hz));
  mesh.Vertex(center + glm::vec3(hx, 0, -hz));
  mesh.Vertex(center + glm::vec3(hx, 0, hz));
  mesh.Vertex(center + glm::vec3(-hx, 0, hz));
  // Wound to face up, like the top of a box. The height in size.y plays no part.
  mesh.Quad(0, 3, 2, 1);
}

bool AddHeightfield(MeshAppender& mesh, const NavMeshSurface& s) {
  const int columns = s.heightColumns;
  const int count = static_cast<int>(s.heights.size());
  // Six heights in 3 columns make 2 full rows; seven leave a remainder and are refused. This comes
  // before the first vertex, so a refused surface leaves the input untouched.
  if (columns < 2 || count % columns != 0 || count / columns < 2) return false;
  const int rows = count / columns;
  const glm::vec3 corner = s.center - s.size * 0.5f;
  // Samples sit on the edges, so there is one gap fewer than columns: 5 columns over 10 m stand
  // 2.5 m apart.
  const float dx = s.size.x / static_cast<float>(columns - 1);
  const float dz = s.size.z / static_cast<float>(rows - 1);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      mesh.Vertex({corner.x + dx * c, s.center.y + s.heights[r * columns + c], corner.z + dz * r});
    }
  }
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      const int i = r * columns + c;
      mesh.Quad(i, i + columns, i + columns + 1, i + 1);
    }
  }
  return true;
}

// Positive for a left turn from o through a to b in the x-z plane, zero when the three are in line
// or two coincide.
float Cross(const glm::vec3& o, const glm::vec3& a, const glm::vec3& b) {
  return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// Convex hull on the ground plane (monotone chain).
std::vector<glm::vec3> GroundHull(std::vector<glm::vec3> points) {
  std::sort(points.begin(), points.end(),
            [](const glm::vec3& a, const glm::vec3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  std::vector<glm::vec3> hull(points.size() * 2);
  size_t k = 0;
  // Builds one side of the outline, and the next loop the other. Dropping turns of zero also
  // removes duplicates: the eight corners of an upright box coincide in pairs on the ground and
  // leave a hull of four. Needs at least one point; AddObstacle passes eight.
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  // The second pass ends on the starting point again, so that repeat is cut off.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

}  // namespace

void NavMeshBakeInput::AddSurface(const NavMeshSurface& surface, const glm::mat4& world, const std::string& owner) {
  MeshAppender mesh(*this, world);
  switch (surface.shape) {
    case NavSurfaceShape::Box: AddBox(mesh, surface.center, surface.size); break;
    case NavSurfaceShape::Plane: AddPlane(mesh, surface.center, surface.size); break;
    case NavSurfaceShape::Heightfield:
      if (!AddHeightfield(mesh, surface)) {
        Log::Error("NavMeshSurface on \"" + owner +
                   "\": expected heights to fill at least 2 rows of heightColumns (2 or more) samples");
      }
      break;
  }
}

void NavMeshBakeInput::AddObstacle(const NavMeshObstacle& obstacle, const glm::mat4& world) {
  std::vector<glm::vec3> corners;
  NavMeshCarve carve{{}, std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
  // Tilting a box changes both its outline and its height range, so all eight corners are
  // transformed.
  for (const glm::vec3& c : BoxCorners(obstacle.center, obstacle.size)) {
    glm::vec3 p = glm::vec3(world * glm::vec4(c, 1.0f));
    corners.push_back(p);
    carve.minY = std::min(carve.minY, p.y);
    carve.maxY = std::max(carve.maxY, p.y);
  }
  carve.footprint = GroundHull(std::move(corners));
  // Fewer than three points enclose no area, as when the box is scaled to zero along x, so there
  // is nothing to carve.
  if (carve.footprint.size() >= 3) carves.push_back(std::move(carve));
}
