/*
 * Finds or builds the shared mesh for a set of shape parameters. Shape fills in defaults, forms a
 * key and looks it up under the lock, and Build runs only when no living mesh matches. The map
 * holds weak references, so callers must keep the returned pointer for the mesh to stay shared.
 */
#include "engine/render/MeshCache.h"

#include "engine/render/MeshRenderer.h"

namespace {

int DefaultSegments(MeshShape shape) {
  switch (shape) {
    case MeshShape::Plane: return 1;
    case MeshShape::Terrain: return 64;
    default: return 16;
  }
}

std::shared_ptr<Mesh> Build(MeshShape shape, glm::vec3 size, int segments, const std::shared_ptr<Texture>& heightmap,
                            uint32_t seed) {
  switch (shape) {
    case MeshShape::Box: return Mesh::Box(size);
    case MeshShape::Sphere: return Mesh::Sphere(size, segments);
    // A size of {0.8, 1.8, 0.8} gives radius 0.4 and height 1.8; z is ignored.
    case MeshShape::Capsule: return Mesh::Capsule(size.x * 0.5f, size.y, segments);
    case MeshShape::Cylinder: return Mesh::Cylinder(size, segments);
    case MeshShape::Cone: return Mesh::Cone(size, segments);
    case MeshShape::Plane: return Mesh::Plane({size.x, size.z}, segments);
    case MeshShape::Terrain:
      return Mesh::Terrain(heightmap ? Heightfield::FromTexture(*heightmap, size, segments)
                                     : Heightfield::Hills(segments, size, seed));
    case MeshShape::Custom: break;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<Mesh> MeshCache::Shape(MeshShape shape, glm::vec3 size, int segments,
                                       const std::shared_ptr<Texture>& heightmap, uint32_t seed) {
  if (shape == MeshShape::Custom) return nullptr;
  // Resolved before the key is formed, so a sphere asked for with 0 segments shares the one asked
  // for with 16.
  if (segments <= 0) segments = DefaultSegments(shape);
  const bool terrain = shape == MeshShape::Terrain;
  // Heightmap and seed count only where they shape the result, so boxes with different seeds still
  // share a mesh.
  const Key key{static_cast<int>(shape),         size.x, size.y, size.z, segments, terrain ? heightmap.get() : nullptr,
                terrain && !heightmap ? seed : 0};
  // Held during the build too, so two threads asking for the same shape cannot both build it.
  std::lock_guard lock(mutex_);
  if (auto it = meshes_.find(key); it != meshes_.end()) {
    if (auto mesh = it->second.lock()) return mesh;
  }
  std::erase_if(meshes_, [](const auto& entry) { return entry.second.expired(); });
  auto mesh = Build(shape, size, segments, heightmap, seed);
  meshes_[key] = mesh;
  return mesh;
}
