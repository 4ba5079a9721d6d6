#include "engine/render/MeshCache.h"

#include <map>
#include <mutex>
#include <tuple>

#include "engine/render/MeshRenderer.h"

namespace {

using Key = std::tuple<int, float, float, float, int, const Texture*, uint32_t>;

struct Cache {
  std::mutex mutex;
  std::map<Key, std::weak_ptr<Mesh>> meshes;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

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
  if (segments <= 0) segments = DefaultSegments(shape);
  const bool terrain = shape == MeshShape::Terrain;
  const Key key{static_cast<int>(shape), size.x, size.y, size.z, segments, terrain ? heightmap.get() : nullptr,
                terrain && !heightmap ? seed : 0};
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.meshes.find(key); it != cache.meshes.end()) {
    if (auto mesh = it->second.lock()) return mesh;
  }
  std::erase_if(cache.meshes, [](const auto& entry) { return entry.second.expired(); });
  auto mesh = Build(shape, size, segments, heightmap, seed);
  cache.meshes[key] = mesh;
  return mesh;
}
