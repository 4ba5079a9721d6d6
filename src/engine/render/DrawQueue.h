#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/CullingMask.h"

class Material;
class Mesh;
class MeshRenderer;

// What the mesh shader takes per instance: the placement, and the inverse
// transpose of its upper 3x3 for normals (columns padded to vec4).
struct InstanceData {
  glm::mat4 model;
  glm::mat3x4 normalMatrix;
};

// One renderer's placement this frame, shared by every camera.
struct RenderObject {
  InstanceData instance;
  const Mesh* mesh;
  const MeshRenderer* renderer;
  int layer;
  glm::vec3 center;  // world bounding sphere
  float radius;
};

// The order surfaces draw in within a camera.
enum class DrawStage : uint8_t { Opaque, Transparent, SeeThrough };

// Consecutive instances sharing material, mesh and submesh: one draw call.
struct DrawBatch {
  const Material* material;
  const Mesh* mesh;
  int submesh;
  DrawStage stage;
  uint32_t firstInstance;
  uint32_t instanceCount;
  float reach;  // the nearest of its instances' far sides (distance plus bounding radius)
};

// A camera's draws for one frame: culled by layer, view frustum and size on
// screen, sorted by stage, then by material and mesh (opaque, see-through) or
// far to near (transparent), and merged into instanced batches. Opaque batches
// then draw nearest first by their reach, so nearer surfaces fill the depth
// buffer before those they hide are shaded, and a sky dome round the camera
// comes last. Reuses its storage, so a steady frame allocates nothing.
class DrawQueue {
 public:
  // Objects narrower than this on screen cover no pixel centre reliably: they only shimmer.
  static constexpr float kSmallestPixels = 1.0f;

  // `pixelsPerUnit` is how many pixels one unit spans at one unit from the camera
  // (0: no size culling); an object's bounding sphere below kSmallestPixels across is left out.
  void Build(const std::vector<RenderObject>& objects, const glm::mat4& viewProjection, glm::vec3 cameraPosition,
             CullingMask mask, float pixelsPerUnit = 0.0f);
  const std::vector<DrawBatch>& batches() const { return batches_; }
  // The stage a material's surfaces draw in.
  static DrawStage StageOf(const Material& material);
  const std::vector<InstanceData>& instances() const { return instances_; }

 private:
  struct Item {
    uint64_t key;
    uint32_t object;
    const Material* material;
    int submesh;
    float reach;
  };
  void OrderOpaqueNearestFirst();
  std::vector<Item> items_;
  std::vector<DrawBatch> batches_;
  std::vector<InstanceData> instances_;
};
