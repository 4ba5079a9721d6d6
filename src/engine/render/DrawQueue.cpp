/*
 * Turns a frame's objects into instanced draw batches for one camera. Build culls the objects,
 * gives each remaining draw a 64-bit key, sorts by it and merges neighbours that share material,
 * mesh and submesh. It appends one instance per sorted item, so a batch covers a consecutive run
 * of instances_ from its firstInstance. The opaque batches are reordered last, while the instances
 * stay in place.
 */
#include "engine/render/DrawQueue.h"

#include <algorithm>
#include <array>
#include <bit>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

// The six planes of a view frustum, pointing inwards (Gribb and Hartmann).
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  // glm stores columns, so after the transpose t[i] is row i of the matrix, which the plane sums
  // need.
  const glm::mat4 t = glm::transpose(m);
  std::array<glm::vec4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  // Dividing by the normal's length makes the plane test give a true distance, comparable with a
  // sphere's radius.
  for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  return planes;
}

bool SphereVisible(const std::array<glm::vec4, 6>& planes, glm::vec3 center, float radius) {
  for (const glm::vec4& p : planes) {
    if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
  }
  return true;
}

// The stage fills the top two bits. A non-negative float's bits grow with its value, so
// subtracting them puts far before near: distance 2 gives 0xbfffffff, below 0xc07fffff for
// distance 1. Other stages pack material, mesh and submesh into 22, 20 and 20 bits. Masked ids may
// clash, but Build merges by pointer, so a clash never joins different draws.
uint64_t SortKey(DrawStage stage, const Material& material, const Mesh& mesh, int submesh, float distance) {
  const uint64_t stageBits = static_cast<uint64_t>(stage) << 62;
  if (stage == DrawStage::Transparent) {
    const uint64_t far = 0xffffffffu - std::bit_cast<uint32_t>(std::max(distance, 0.0f));
    return stageBits | (far << 24) | (material.id() & 0xffffffu);
  }
  return stageBits | (static_cast<uint64_t>(material.id() & 0x3fffff) << 40) |
         (static_cast<uint64_t>(mesh.id() & 0xfffff) << 20) | static_cast<uint64_t>(submesh & 0xfffff);
}

}  // namespace

DrawStage DrawQueue::StageOf(const Material& m) {
  if (m.shader == MaterialKind::SeeThrough) return DrawStage::SeeThrough;
  return m.transparent ? DrawStage::Transparent : DrawStage::Opaque;
}

void DrawQueue::Build(const std::vector<RenderObject>& objects, const glm::mat4& viewProjection,
                      glm::vec3 cameraPosition, CullingMask mask, float pixelsPerUnit) {
  items_.clear();
  batches_.clear();
  instances_.clear();
  const auto planes = FrustumPlanes(viewProjection);
  for (uint32_t i = 0; i < objects.size(); ++i) {
    const RenderObject& o = objects[i];
    if (!mask.Includes(o.layer) || !SphereVisible(planes, o.center, o.radius)) continue;
    const float distance = glm::distance(cameraPosition, o.center);
    if (2.0f * o.radius * pixelsPerUnit < kSmallestPixels * distance) continue;
    const int draws = std::max(1, o.renderer->materialCount());
    for (int m = 0; m < draws; ++m) {
      const Material& material = *o.renderer->material(m);
      // Materials beyond the last submesh draw that submesh again: three materials on two
      // submeshes give 0, 1, 1.
      const int submesh = std::min(m, o.mesh->submeshCount() - 1);
      items_.push_back(
          {SortKey(StageOf(material), material, *o.mesh, submesh, distance), i, &material, submesh, distance + o.radius});
    }
  }
  std::sort(items_.begin(), items_.end(),
            [](const Item& a, const Item& b) { return a.key != b.key ? a.key < b.key : a.object < b.object; });
  for (const Item& item : items_) {
    const RenderObject& o = objects[item.object];
    DrawBatch* last = batches_.empty() ? nullptr : &batches_.back();
    if (last && last->material == item.material && last->mesh == o.mesh && last->submesh == item.submesh) {
      ++last->instanceCount;
      last->reach = std::min(last->reach, item.reach);
    } else {
      batches_.push_back({item.material, o.mesh, item.submesh, StageOf(*item.material),
                          static_cast<uint32_t>(instances_.size()), 1, item.reach});
    }
    instances_.push_back(o.instance);
  }
  OrderOpaqueNearestFirst();
}

void DrawQueue::OrderOpaqueNearestFirst() {
  // The sort by stage has put opaque batches first, so they end at the first batch of another
  // stage.
  const auto opaqueEnd = std::find_if(batches_.begin(), batches_.end(),
                                      [](const DrawBatch& b) { return b.stage != DrawStage::Opaque; });
  std::sort(batches_.begin(), opaqueEnd, [](const DrawBatch& a, const DrawBatch& b) {
    return a.reach != b.reach ? a.reach < b.reach : a.firstInstance < b.firstInstance;
  });
}
