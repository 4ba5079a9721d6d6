#pragma once

#include <memory>

#include "engine/render/Mesh.h"

enum class MeshShape;

// Procedural meshes shared by every renderer asking for the same shape, so
// equal shapes batch into one draw. Entries go when their last user does.
namespace MeshCache {
std::shared_ptr<Mesh> Shape(MeshShape shape, glm::vec3 size, int segments, const std::shared_ptr<Texture>& heightmap,
                            uint32_t seed);
}
