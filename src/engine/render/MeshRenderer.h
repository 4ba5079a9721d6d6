#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// The procedural shape a renderer draws; `custom` is a mesh given in code.
enum class MeshShape { Custom, Box, Sphere, Capsule, Cylinder, Cone, Plane, Terrain };

template <>
struct EnumNames<MeshShape> {
  static constexpr std::array<std::pair<MeshShape, const char*>, 8> names{{{MeshShape::Custom, "custom"},
                                                                           {MeshShape::Box, "box"},
                                                                           {MeshShape::Sphere, "sphere"},
                                                                           {MeshShape::Capsule, "capsule"},
                                                                           {MeshShape::Cylinder, "cylinder"},
                                                                           {MeshShape::Cone, "cone"},
                                                                           {MeshShape::Plane, "plane"},
                                                                           {MeshShape::Terrain, "terrain"}}};
};

// Draws a mesh with one material per submesh; materials beyond the mesh's
// submeshes draw the last submesh again (an overlay, e.g. a see-through pass).
// Scene form: {"type": "MeshRenderer", "mesh": "capsule", "size": [0.8, 1.8, 0.8],
//              "materials": ["materials/zombie_skin.json"]}
// `size` is the shape's bounding box (capsule: diameter, height; plane and
// terrain: width, -, depth, terrain's middle value its top height). `segments`
// sets round shapes' detail and terrain's grid resolution (0: default).
// Terrain heights come from `heightmap`'s red channel, else rolling hills from `seed`.
class MeshRenderer : public Component {
 public:
  MeshShape mesh = MeshShape::Box;
  glm::vec3 size{1.0f};
  int segments = 0;
  std::shared_ptr<Texture> heightmap;
  uint32_t seed = 1;
  std::vector<std::shared_ptr<Material>> materials;

  static void Reflect(TypeBuilder<MeshRenderer>& t);

  // The mesh drawn: the shape's (shared between renderers of equal shape) or one set in code.
  const std::shared_ptr<Mesh>& sharedMesh();
  void SetMesh(std::shared_ptr<Mesh> custom);
  // Call after changing the shape fields in code.
  void RebuildShape() { mesh_.reset(); }

  int materialCount() const { return static_cast<int>(materials.size()); }
  // The material at `index`; a plain grey lit material when there is none.
  const std::shared_ptr<Material>& material(int index = 0) const;
  // Swaps one material; cheap enough to do every frame (no GPU work).
  void SetMaterial(int index, std::shared_ptr<Material> material);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RendererRegistry;
  static constexpr size_t kNoRegistrySlot = static_cast<size_t>(-1);

  std::shared_ptr<Mesh> mesh_;
  size_t registrySlot_ = kNoRegistrySlot;  // where the render system keeps this renderer while it is enabled
};
