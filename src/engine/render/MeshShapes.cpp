/*
 * Builds the vertex and index lists of the procedural shapes. Round shapes describe a side profile
 * from bottom to top, which Revolve spins around Y, and AddCap closes the flat ends. Boxes are
 * made of separate quads, while planes and terrain share Grid. The helpers that add triangles
 * append to the mesh and offset their indices by the vertices already there, so parts can be
 * combined freely. Finish comes last, because it computes the bounds from the finished vertices.
 */
#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/Mesh.h"

// The procedural shapes. Front faces wind counter-clockwise seen from outside.
namespace {

// A point of a profile revolved around Y: radius, height, outward normal in the
// (radius, height) plane, and the texture v coordinate.
struct ProfilePoint {
  // Multiplied by Revolve's scale: shapes that can be elliptical use a unit radius here, while the
  // capsule gives its real radius and a scale of 1.
  float radius;
  float y;
  glm::vec2 normal;
  float v;
};

// `u` and `v` are half edges, and their cross product must point outward because it sets both the
// normal and the winding. For a box's +X face, (0, 0, -h) cross (0, h, 0) points along +X.
void AddQuadFace(Mesh& mesh, glm::vec3 center, glm::vec3 u, glm::vec3 v) {
  const glm::vec3 normal = glm::normalize(glm::cross(u, v));
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({center - u - v, normal, {0, 0}});
  mesh.vertices.push_back({center + u - v, normal, {1, 0}});
  mesh.vertices.push_back({center + u + v, normal, {1, 1}});
  mesh.vertices.push_back({center - u + v, normal, {0, 1}});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

// Revolves the profile (bottom to top) around Y; `scale` stretches X and Z.
void Revolve(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments, glm::vec2 scale) {
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (const ProfilePoint& p : profile) {
    // One vertex more than there are segments: the last repeats the first position with u = 1
    // instead of 0, so the texture does not run backwards across the closing quad. 16 segments
    // give 17 vertices a ring.
    for (int j = 0; j <= segments; ++j) {
      // Angle 0 points along +Z and grows towards +X.
      const float phi = glm::two_pi<float>() * j / segments;
      const float s = std::sin(phi), c = std::cos(phi);
      glm::vec3 position(p.radius * s * scale.x, p.y, p.radius * c * scale.y);
      // Normals of a stretched surface scale by the inverse stretch.
      glm::vec3 normal = glm::normalize(glm::vec3(p.normal.x * s / scale.x, p.normal.y, p.normal.x * c / scale.y));
      mesh.vertices.push_back({position, normal, {static_cast<float>(j) / segments, p.v}});
    }
  }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (uint32_t k = 0; k + 1 < profile.size(); ++k) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      // `a` and `b` lie on the lower ring, `d` and `c` above them. With 16 segments and base 0, k
      // = 1 and j = 0 give a = 17, b = 18, c = 35, d = 34. A profile listed top to bottom would
      // turn the faces inside out.
      const uint32_t a = base + k * stride + j, b = a + 1, c = a + stride + 1, d = a + stride;
      for (uint32_t i : {a, b, c, a, c, d}) mesh.indices.push_back(i);
    }
  }
}

// The rim gets its own vertices instead of reusing the side's, since the flat normal differs and
// the edge must stay sharp.
void AddCap(Mesh& mesh, float y, bool up, int segments, glm::vec2 radii) {
  const glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
  const auto center = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
  for (int j = 0; j <= segments; ++j) {
    const float phi = glm::two_pi<float>() * j / segments;
    const float s = std::sin(phi), c = std::cos(phi);
    mesh.vertices.push_back({{s * radii.x, y, c * radii.y}, normal, {0.5f + 0.5f * s, 0.5f + 0.5f * c}});
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
    const uint32_t a = center + 1 + j, b = a + 1;
    mesh.indices.push_back(center);
    // Rising angles run counter-clockwise seen from above, so the bottom cap swaps the two rim
    // vertices to face down.
    mesh.indices.push_back(up ? a : b);
    mesh.indices.push_back(up ? b : a);
  }
}

// A quarter circle of profile points from angle `from` to `to` (radians from the equator).
void AddArc(std::vector<ProfilePoint>& profile, float radius, float centerY, float from, float to, int steps, float v0,
            float v1) {
  // Both ends are included, so an arc of 4 steps adds 5 points.
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const float a = glm::mix(from, to, t);
    profile.push_back(
        {radius * std::cos(a), centerY + radius * std::sin(a), {std::cos(a), std::sin(a)}, glm::mix(v0, v1, t)});
  }
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh, const char* name) {
  mesh->name = name;
  mesh->RecalculateBounds();
  return mesh;
}

// A grid over XZ facing +Y with the given heights (row-major from -Z).
std::shared_ptr<Mesh> Grid(int columns, int rows, glm::vec3 size, const std::vector<float>& heights) {
  auto mesh = std::make_shared<Mesh>();
  auto height = [&](int c, int r) {
    // Lets the normal calculation ask for neighbours beyond the border; they repeat the border
    // height.
    c = std::clamp(c, 0, columns - 1);
    r = std::clamp(r, 0, rows - 1);
    // An empty list means a flat grid, which is how Plane calls this.
    return heights.empty() ? 0.0f : heights[static_cast<size_t>(r) * columns + c] * size.y;
  };
  const float dx = size.x / (columns - 1), dz = size.z / (rows - 1);
  mesh->vertices.reserve(static_cast<size_t>(columns) * rows);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const glm::vec3 position(-size.x * 0.5f + c * dx, height(c, r), -size.z * 0.5f + r * dz);
      // The normal comes from the height difference between the neighbours on either side. With dx
      // = 1, heights 0 on the left and 2 on the right give (-1, 1, 0) before normalizing, leaning
      // away from the rise.
      const glm::vec3 normal = glm::normalize(glm::vec3((height(c - 1, r) - height(c + 1, r)) / (2 * dx), 1.0f,
                                                        (height(c, r - 1) - height(c, r + 1)) / (2 * dz)));
      // v runs from 1 at the -Z edge to 0, matching Heightfield::FromTexture, so a heightmap also
      // used as the surface texture lines up with its hills.
      const glm::vec2 uv(static_cast<float>(c) / (columns - 1), 1.0f - static_cast<float>(r) / (rows - 1));
      mesh->vertices.push_back({position, normal, uv});
    }
  }
  mesh->indices.reserve(static_cast<size_t>(columns - 1) * (rows - 1) * 6);
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      // With 3 columns, r = 1 and c = 0 give a = 3, b = 6, cc = 7, d = 4; going towards +Z first
      // makes the triangles face +Y.
      const auto a = static_cast<uint32_t>(r * columns + c);
      const uint32_t b = a + static_cast<uint32_t>(columns), cc = b + 1, d = a + 1;
      for (uint32_t i : {a, b, cc, a, cc, d}) mesh->indices.push_back(i);
    }
  }
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(glm::vec3 size) {
  auto mesh = std::make_shared<Mesh>();
  const glm::vec3 h = size * 0.5f;
  // Four vertices a face, 24 in all, because a corner needs a different normal for each of the
  // three faces meeting there.
  AddQuadFace(*mesh, {h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0});
  AddQuadFace(*mesh, {-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0});
  AddQuadFace(*mesh, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z});
  AddQuadFace(*mesh, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z});
  AddQuadFace(*mesh, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0});
  AddQuadFace(*mesh, {0, 0, -h.z}, {-h.x, 0, 0}, {0, h.y, 0});
  return Finish(mesh, "box");
}

std::shared_ptr<Mesh> Mesh::Sphere(glm::vec3 size, int segments) {
  segments = std::max(segments, 3);
  auto mesh = std::make_shared<Mesh>();
  std::vector<ProfilePoint> profile;
  // 16 segments give 8 rings, so 9 profile points of 17 vertices each.
  const int rings = std::max(2, segments / 2);
  AddArc(profile, 1.0f, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), rings, 0.0f, 1.0f);
  const glm::vec3 r = size * 0.5f;
  for (ProfilePoint& p : profile) {
    // Revolve stretches only X and Z, so the vertical stretch is applied here, with the normal's
    // height part divided by it. The lower limit avoids dividing by zero for a sphere of no
    // height.
    p.y *= r.y;
    p.normal = glm::normalize(glm::vec2(p.normal.x, p.normal.y / std::max(r.y, 1e-6f)));
  }
  Revolve(*mesh, profile, segments, {r.x, r.z});
  return Finish(mesh, "sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  radius = std::max(radius, 1e-4f);
  // Leaves room for both round ends: radius 0.6 with height 1 is raised to 1.2, which gives a
  // plain sphere.
  height = std::max(height, 2.0f * radius);
  auto mesh = std::make_shared<Mesh>();
  const float half = height * 0.5f - radius;
  const int steps = std::max(2, segments / 4);
  // Shares v out by height: radius 0.4 and height 1.8 give each cap about 0.22 of the texture, and
  // the straight side the rest.
  const float capV = radius / height;
  std::vector<ProfilePoint> profile;
  AddArc(profile, radius, -half, -glm::half_pi<float>(), 0.0f, steps, 0.0f, capV);
  // The straight side needs no points of its own: Revolve joins the lower arc's last ring to this
  // arc's first.
  AddArc(profile, radius, half, 0.0f, glm::half_pi<float>(), steps, 1.0f - capV, 1.0f);
  Revolve(*mesh, profile, segments, {1.0f, 1.0f});
  return Finish(mesh, "capsule");
}

std::shared_ptr<Mesh> Mesh::Cylinder(glm::vec3 size, int segments) {
  segments = std::max(segments, 3);
  auto mesh = std::make_shared<Mesh>();
  const float h = size.y * 0.5f;
  const glm::vec2 radii(size.x * 0.5f, size.z * 0.5f);
  Revolve(*mesh, {{1.0f, -h, {1, 0}, 0.0f}, {1.0f, h, {1, 0}, 1.0f}}, segments, radii);
  AddCap(*mesh, h, true, segments, radii);
  AddCap(*mesh, -h, false, segments, radii);
  return Finish(mesh, "cylinder");
}

std::shared_ptr<Mesh> Mesh::Cone(glm::vec3 size, int segments) {
  segments = std::max(segments, 3);
  auto mesh = std::make_shared<Mesh>();
  const float h = size.y * 0.5f;
  const glm::vec2 radii(size.x * 0.5f, size.z * 0.5f);
  // The slant normal of a unit-radius cone of height size.y.
  const glm::vec2 slant = glm::normalize(glm::vec2(size.y, 1.0f));
  // The tip is a full ring of vertices at one point, so each can keep the slant normal of its own
  // direction. The slant is worked out for radius 1 because Revolve adjusts normals for the real
  // radii.
  Revolve(*mesh, {{1.0f, -h, slant, 0.0f}, {0.0f, h, slant, 1.0f}}, segments, radii);
  AddCap(*mesh, -h, false, segments, radii);
  return Finish(mesh, "cone");
}

std::shared_ptr<Mesh> Mesh::Plane(glm::vec2 size, int subdivisions) {
  // Grid counts points, not cells: 1 subdivision means 2 by 2 points and two triangles.
  subdivisions = std::max(subdivisions, 1);
  return Finish(Grid(subdivisions + 1, subdivisions + 1, {size.x, 0.0f, size.y}, {}), "plane");
}

std::shared_ptr<Mesh> Mesh::Terrain(const Heightfield& field) {
  // Grid divides by columns - 1 and rows - 1, so a field too small for one cell becomes a flat
  // plane of the same width and depth.
  if (field.columns < 2 || field.rows < 2) return Plane({field.size.x, field.size.z});
  return Finish(Grid(field.columns, field.rows, field.size, field.heights), "terrain");
}
