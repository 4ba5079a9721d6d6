/*
 * Connects a renderer's scene fields to the render system, which lists it while enabled and
 * supplies its mesh. The mesh is fetched on first use and then kept, so edited shape fields take
 * effect only after RebuildShape drops it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace {
// One shared instance, so a change made to it shows on all renderers that fall back to it.
const std::shared_ptr<Material>& DefaultMaterial() {
  static const std::shared_ptr<Material> grey = [] {
    auto m = Material::Create(MaterialKind::Lit, glm::vec4(0.7f, 0.7f, 0.7f, 1.0f));
    m->name = "default";
    return m;
  }();
  return grey;
}
}  // namespace

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh)
      .Field("size", &MeshRenderer::size)
      .Field("segments", &MeshRenderer::segments)
      .Field("heightmap", &MeshRenderer::heightmap)
      .Field("seed", &MeshRenderer::seed)
      .Field("materials", &MeshRenderer::materials);
}

const std::shared_ptr<Mesh>& MeshRenderer::sharedMesh() {
  if (!mesh_ && mesh != MeshShape::Custom)
    mesh_ = Engine::Current().System<RenderSystem>().meshes().Shape(mesh, size, segments, heightmap, seed);
  return mesh_;
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> custom) {
  // Custom stops sharedMesh from fetching a procedural shape, even when the mesh passed in is
  // null.
  mesh = MeshShape::Custom;
  mesh_ = std::move(custom);
}

const std::shared_ptr<Material>& MeshRenderer::material(int index) const {
  if (index < 0 || index >= static_cast<int>(materials.size()) || !materials[index]) return DefaultMaterial();
  return materials[index];
}

void MeshRenderer::SetMaterial(int index, std::shared_ptr<Material> material) {
  if (index < 0) return;
  // Slots skipped over stay null and draw with the default: setting index 2 on an empty list
  // leaves 0 and 1 null.
  if (index >= static_cast<int>(materials.size())) materials.resize(index + 1);
  materials[index] = std::move(material);
}

void MeshRenderer::OnEnable() { Engine::Current().System<RenderSystem>().Add(*this); }

void MeshRenderer::OnDisable() { Engine::Current().System<RenderSystem>().Remove(*this); }
