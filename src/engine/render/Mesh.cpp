/*
 * Hands out mesh ids, gives a mesh's GL objects back when it dies, and reads and generates height
 * grids. Height data flows one way: Hills makes a noise texture, passes it through FromTexture to
 * get a grid, then rescales that grid in place. At reads raw grid points with clamping, and
 * HeightAt blends four of them and applies the vertical size. The stored heights therefore stay
 * unscaled, and size.y comes in only when they are used.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/render/GpuContext.h"
#include "engine/render/Texture.h"

namespace {
// Atomic, so meshes created on different threads still get distinct ids. Counting starts at 1.
std::atomic<uint32_t> nextMeshId{1};
}

Mesh::Mesh() : id_(nextMeshId++) {}

Mesh::~Mesh() {
  GpuContext::Release(gpuContext_, GpuContext::Kind::VertexArray, vertexArray_);
  GpuContext::Release(gpuContext_, GpuContext::Kind::Buffer, vertexBuffer_);
  GpuContext::Release(gpuContext_, GpuContext::Kind::Buffer, indexBuffer_);
}

// The index is clamped, so overlay materials reuse the last range: with two submeshes, index 5
// gives submesh 1.
Mesh::Submesh Mesh::submesh(int index) const {
  if (submeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  return submeshes[std::clamp(index, 0, static_cast<int>(submeshes.size()) - 1)];
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  // Starts from a real vertex rather than zero, otherwise a mesh lying away from the origin would
  // get a box stretched to reach it.
  bounds.min = bounds.max = vertices.front().position;
  for (const MeshVertex& v : vertices) {
    bounds.min = glm::min(bounds.min, v.position);
    bounds.max = glm::max(bounds.max, v.position);
  }
}

float Heightfield::At(int column, int row) const {
  if (columns <= 0 || rows <= 0) return 0.0f;
  column = std::clamp(column, 0, columns - 1);
  row = std::clamp(row, 0, rows - 1);
  return heights[static_cast<size_t>(row) * columns + column];
}

float Heightfield::HeightAt(float x, float z) const {
  if (columns < 2 || rows < 2) return 0.0f;
  // Maps local x to grid units: with size.x 100 and 101 columns, x = 0 gives 50, and x = 60 is
  // held at the border value 100.
  const float u = std::clamp((x / size.x + 0.5f) * (columns - 1), 0.0f, static_cast<float>(columns - 1));
  const float v = std::clamp((z / size.z + 0.5f) * (rows - 1), 0.0f, static_cast<float>(rows - 1));
  // The cell stops one short of the last point so that c + 1 exists. On the far edge of 101
  // columns, u = 100 becomes cell 99 with fraction 1.
  const int c = std::min(static_cast<int>(u), columns - 2), r = std::min(static_cast<int>(v), rows - 2);
  const float fu = u - c, fv = v - r;
  const float near = glm::mix(At(c, r), At(c + 1, r), fu);
  const float far = glm::mix(At(c, r + 1), At(c + 1, r + 1), fu);
  return glm::mix(near, far, fv) * size.y;
}

Heightfield Heightfield::FromTexture(const Texture& texture, glm::vec3 size, int resolution) {
  Heightfield field;
  field.size = size;
  // At least two points a side, because the sampling below divides by columns - 1 and rows - 1.
  field.columns = std::clamp(texture.width(), 2, std::max(resolution, 2));
  field.rows = std::clamp(texture.height(), 2, std::max(resolution, 2));
  field.heights.resize(static_cast<size_t>(field.columns) * field.rows);
  for (int r = 0; r < field.rows; ++r) {
    for (int c = 0; c < field.columns; ++c) {
      // Texture rows run bottom-up, terrain rows from -Z: the image's top is the far (-Z) edge.
      const int x = c * (texture.width() - 1) / (field.columns - 1);
      // With 5 rows over a texture 9 high, r = 0 reads y = 8 and r = 4 reads y = 0.
      const int y = (field.rows - 1 - r) * (texture.height() - 1) / (field.rows - 1);
      field.heights[static_cast<size_t>(r) * field.columns + c] = texture.PixelAt(x, y).r;
    }
  }
  return field;
}

Heightfield Heightfield::Hills(int resolution, glm::vec3 size, uint32_t seed) {
  resolution = std::max(resolution, 2);
  auto noise = Texture::Noise(resolution, 4.0f, glm::vec4(0.0f), glm::vec4(1.0f), seed);
  Heightfield field = FromTexture(*noise, size, resolution);
  const auto [low, high] = std::minmax_element(field.heights.begin(), field.heights.end());
  // The lower limit on the span keeps a completely flat field from dividing by zero.
  const float floor = *low, span = std::max(*high - *low, 1e-6f);
  for (int r = 0; r < field.rows; ++r) {
    for (int c = 0; c < field.columns; ++c) {
      // Full range inside, easing down to 0 along a border band, so hills meet flat ground.
      const float edge = std::min({c, r, field.columns - 1 - c, field.rows - 1 - r}) /
                         (0.15f * static_cast<float>(std::max(field.columns, field.rows)));
      // On a 40 by 40 grid the band is 6 points wide, so a point 3 in from the border keeps half
      // its height.
      const float falloff = glm::smoothstep(0.0f, 1.0f, std::min(edge, 1.0f));
      float& h = field.heights[static_cast<size_t>(r) * field.columns + c];
      h = (h - floor) / span * falloff;
    }
  }
  return field;
}
