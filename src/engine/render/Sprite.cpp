/*
 * Describes a sprite's fields for reflection and turns its pixel rect into texture coordinates.
 * Both uv methods go through PixelRect, so they agree on what an unset rect means.
 */
#include "engine/render/Sprite.h"

void Sprite::Reflect(TypeBuilder<Sprite>& t) {
  t.Field("texture", &Sprite::texture)
      .Field("rect", &Sprite::rect)
      .Field("pivot", &Sprite::pivot)
      .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
      .Field("border", &Sprite::border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::move(texture);
  sprite->rect = rect;
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

glm::vec4 Sprite::PixelRect() const {
  // Both sides must be positive: {8, 8, 64, 0} counts as unset, and its offset is dropped too.
  if (rect.z > 0.0f && rect.w > 0.0f) return rect;
  if (!texture) return {0.0f, 0.0f, 0.0f, 0.0f};
  return {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

glm::vec2 Sprite::uvMin() const {
  // Avoids dividing by zero; together with uvMax the fallback spans 0 to 1.
  if (!texture || texture->width() == 0 || texture->height() == 0) return {0.0f, 0.0f};
  glm::vec4 r = PixelRect();
  return {r.x / texture->width(), r.y / texture->height()};
}

glm::vec2 Sprite::uvMax() const {
  if (!texture || texture->width() == 0 || texture->height() == 0) return {1.0f, 1.0f};
  // In a 256x128 texture the rect {64, 32, 64, 32} runs from uv (0.25, 0.25) to (0.5, 0.5).
  glm::vec4 r = PixelRect();
  return {(r.x + r.z) / texture->width(), (r.y + r.w) / texture->height()};
}
