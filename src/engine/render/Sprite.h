#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"

// A rectangle of a texture drawn as a 2D image. `rect` is x, y, width, height in
// texture pixels from the bottom-left corner; a zero size means the whole texture.
// `pivot` is normalized within the rect (0.5, 0.5 = centre). `border` (left,
// bottom, right, top in pixels) marks the nine-slice edges for sliced images.
// JSON asset form: {"texture": "textures/button.png", "rect": [0, 0, 64, 32],
// "pivot": [0.5, 0.5], "pixelsPerUnit": 100, "border": [8, 8, 8, 8]}.
class Sprite : public Asset {
 public:
  std::shared_ptr<Texture> texture;
  glm::vec4 rect{0.0f};
  glm::vec2 pivot{0.5f};
  float pixelsPerUnit = 100.0f;
  glm::vec4 border{0.0f};

  static void Reflect(TypeBuilder<Sprite>& t);
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec4 rect = glm::vec4(0.0f),
                                        glm::vec2 pivot = glm::vec2(0.5f), float pixelsPerUnit = 100.0f);

  // The rect in pixels with a zero size resolved to the whole texture.
  glm::vec4 PixelRect() const;
  glm::vec2 size() const { return {PixelRect().z, PixelRect().w}; }
  glm::vec2 uvMin() const;
  glm::vec2 uvMax() const;
};
