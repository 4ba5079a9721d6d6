#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"

class GpuContext;

class Texture;

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// Heights over a grid for terrain: `heights` are 0..1, `columns` along X and
// `rows` along Z, row-major from the -Z edge; `size` is width, top height, depth.
struct Heightfield {
  int columns = 0;
  int rows = 0;
  std::vector<float> heights;
  glm::vec3 size{100.0f, 10.0f, 100.0f};

  float At(int column, int row) const;
  // Local-space height at a point of the XZ plane (the terrain is centred on the origin).
  float HeightAt(float x, float z) const;
  // From a texture's red channel, sampled down to at most `resolution` points a side.
  static Heightfield FromTexture(const Texture& texture, glm::vec3 size, int resolution);
  // Rolling hills from fractal value noise, using the full height range and
  // easing down to 0 at the borders so they meet flat ground.
  static Heightfield Hills(int resolution, glm::vec3 size, uint32_t seed);
};

// Triangles with normals and texture coordinates. Submeshes are index ranges,
// one per material of a renderer; a mesh without them is one submesh. The GPU
// copy is made when the mesh is first drawn and again after Changed().
class Mesh {
 public:
  struct Submesh {
    uint32_t firstIndex;
    uint32_t indexCount;
  };

  Mesh();
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Submesh> submeshes;
  Bounds bounds;  // in the mesh's own space

  uint32_t id() const { return id_; }
  int submeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
  Submesh submesh(int index) const;
  void RecalculateBounds();
  // Marks the vertex and index data as edited, so the GPU copy is remade.
  void Changed() { ++revision_; }

  // Procedural shapes, centred on the origin, fitting a box of `size`
  // (round shapes are ellipsoidal when the size is uneven). Capsules, cylinders
  // and cones stand along Y; planes and terrain lie in XZ facing +Y.
  static std::shared_ptr<Mesh> Box(glm::vec3 size);
  static std::shared_ptr<Mesh> Sphere(glm::vec3 size, int segments = 16);
  static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 16);
  static std::shared_ptr<Mesh> Cylinder(glm::vec3 size, int segments = 16);
  static std::shared_ptr<Mesh> Cone(glm::vec3 size, int segments = 16);
  static std::shared_ptr<Mesh> Plane(glm::vec2 size, int subdivisions = 1);
  static std::shared_ptr<Mesh> Terrain(const Heightfield& field);

  // GL vertex array with the vertex and index buffers bound, uploading first
  // when needed. Render thread with a live context only.
  unsigned GpuVertexArray() const;

 private:
  uint32_t id_;
  uint64_t revision_ = 1;
  mutable uint64_t gpuRevision_ = 0;
  mutable std::weak_ptr<GpuContext> gpuContext_;
  mutable unsigned vertexArray_ = 0;
  mutable unsigned vertexBuffer_ = 0;
  mutable unsigned indexBuffer_ = 0;
};
