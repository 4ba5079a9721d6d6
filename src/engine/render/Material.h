#pragma once

#include <array>
#include <memory>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"

// How a material shades: `lit` by the sun, point lights, ambient light and fog;
// `unlit` flat colour (and fog); `seeThrough` a tinted silhouette drawn over
// whatever stands in front, so a character shows through walls.
enum class MaterialKind { Lit, Unlit, SeeThrough };

template <>
struct EnumNames<MaterialKind> {
  static constexpr std::array<std::pair<MaterialKind, const char*>, 3> names{
      {{MaterialKind::Lit, "lit"}, {MaterialKind::Unlit, "unlit"}, {MaterialKind::SeeThrough, "seeThrough"}}};
};

// Surface appearance, shared by every renderer that uses it. JSON asset form:
// {"shader": "lit", "color": "#7a8c5aff", "texture": "textures/bark.png",
//  "tiling": [2, 2]}. Colour multiplies the texture; no texture means plain colour.
class Material : public Asset {
 public:
  Material();

  MaterialKind shader = MaterialKind::Lit;
  glm::vec4 color{1.0f};
  std::shared_ptr<Texture> texture;
  glm::vec2 tiling{1.0f};
  glm::vec2 offset{0.0f};
  bool transparent = false;  // alpha-blended, drawn after opaque surfaces, far to near
  bool doubleSided = false;
  bool fog = true;
  bool hiddenOnly = false;  // seeThrough: only where something stands in front

  static void Reflect(TypeBuilder<Material>& t);
  static std::shared_ptr<Material> Create(MaterialKind shader, glm::vec4 color,
                                          std::shared_ptr<Texture> texture = nullptr);

  // Stable per material; draws sort and batch by it.
  uint32_t id() const { return id_; }
  bool blended() const { return transparent || shader == MaterialKind::SeeThrough; }

 private:
  uint32_t id_;
};
