/*
 * Packs glyph images into horizontal shelves of one RGBA buffer in memory. Allocate finds a place,
 * growing the buffer if needed, Write puts coverage there, and Flush uploads the whole buffer if
 * anything changed since the last upload.
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/render/Texture.h"

namespace {

void FillBlank(std::vector<uint8_t>& rgba, size_t fromPixel) {
  for (size_t i = fromPixel * 4; i < rgba.size(); i += 4) {
    // Blank pixels are transparent white, so linear filtering at a glyph's edge fades alpha
    // without darkening the colour.
    rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    rgba[i + 3] = 0;
  }
}

}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height, int maxHeight)
    : width_(width),
      height_(height),
      maxHeight_(maxHeight),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
  FillBlank(pixels_, 0);
}

bool GlyphAtlas::Allocate(glm::ivec2 size, glm::ivec2& at) {
  const glm::ivec2 padded = size + kPadding;
  if (padded.x > width_) return false;
  for (Shelf& shelf : shelves_) {
    // Shelves only take glyphs close to their height, so small glyphs do not waste tall rows.
    if (padded.y > shelf.height || padded.y * 4 < shelf.height * 3) continue;
    if (shelf.nextX + padded.x > width_) continue;
    at = {shelf.nextX, shelf.y};
    shelf.nextX += padded.x;
    return true;
  }
  if (nextShelfY_ + padded.y > height_ && !Grow(nextShelfY_ + padded.y)) return false;
  shelves_.push_back({nextShelfY_, padded.y, kPadding + padded.x});
  at = {kPadding, nextShelfY_};
  nextShelfY_ += padded.y;
  return true;
}

// Doubles the height until it suffices: from 256, a need of 700 gives 1024. The width stays fixed,
// so existing pixels and glyph positions remain valid.
bool GlyphAtlas::Grow(int neededHeight) {
  int height = height_;
  while (height < neededHeight && height < maxHeight_) height *= 2;
  if (height < neededHeight) return false;
  const size_t oldPixels = pixels_.size() / 4;
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height) * 4);
  FillBlank(pixels_, oldPixels);
  height_ = height;
  changed_ = true;
  return true;
}

void GlyphAtlas::Write(glm::ivec2 at, glm::ivec2 size, const uint8_t* coverage) {
  for (int row = 0; row < size.y; ++row) {
    const uint8_t* source = coverage + static_cast<size_t>(row) * size.x;
    // The source's first row is the top: for 3 rows at y 10 it lands in row 12, the last in row
    // 10.
    const int y = at.y + size.y - 1 - row;  // atlas rows run bottom-up
    uint8_t* target = &pixels_[(static_cast<size_t>(y) * width_ + at.x) * 4];
    for (int x = 0; x < size.x; ++x) target[x * 4 + 3] = source[x];
  }
  changed_ = true;
}

void GlyphAtlas::Flush(Texture& texture) {
  if (!changed_) return;
  texture.SetPixels(width_, height_, pixels_);
  changed_ = false;
}
