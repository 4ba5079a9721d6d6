#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "engine/render/Mesh.h"

enum class MeshShape;

// Procedural meshes shared by every renderer of one engine asking for the same
// shape, so equal shapes batch into one draw. Entries go when their last user
// does. The render system owns it.
class MeshCache {
 public:
  std::shared_ptr<Mesh> Shape(MeshShape shape, glm::vec3 size, int segments, const std::shared_ptr<Texture>& heightmap,
                              uint32_t seed);

 private:
  using Key = std::tuple<int, float, float, float, int, const Texture*, uint32_t>;
  std::mutex mutex_;
  std::map<Key, std::weak_ptr<Mesh>> meshes_;
};
