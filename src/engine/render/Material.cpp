/*
 * Numbers materials as they are constructed, names their fields for reflection and offers a
 * shortcut for building a shared one.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace {
// Atomic, so materials constructed on different threads draw different numbers. DrawQueue puts the
// id in its sort key to bring draws of one material together.
std::atomic<uint32_t> nextMaterialId{1};
}

Material::Material() : id_(nextMaterialId++) {}

void Material::Reflect(TypeBuilder<Material>& t) {
  t.Field("shader", &Material::shader)
      .Field("color", &Material::color)
      .Field("texture", &Material::texture)
      .Field("tiling", &Material::tiling)
      .Field("offset", &Material::offset)
      .Field("transparent", &Material::transparent)
      .Field("doubleSided", &Material::doubleSided)
      .Field("fog", &Material::fog)
      .Field("hiddenOnly", &Material::hiddenOnly);
}

std::shared_ptr<Material> Material::Create(MaterialKind shader, glm::vec4 color, std::shared_ptr<Texture> texture) {
  auto material = std::make_shared<Material>();
  material->shader = shader;
  material->color = color;
  material->texture = std::move(texture);
  return material;
}
