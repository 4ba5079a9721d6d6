#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

class Texture;

// Glyph images packed on shelves into one RGBA image (white, coverage in alpha).
// It grows upward by doubling its height, so placed glyphs never move; callers
// turn pixel places into UVs with the current size.
class GlyphAtlas {
 public:
  GlyphAtlas(int width, int height, int maxHeight);

  // A free place for a w x h image, keeping a pixel of space around it; false when full.
  bool Allocate(glm::ivec2 size, glm::ivec2& at);
  // Copies a coverage bitmap, top row first, into the place.
  void Write(glm::ivec2 at, glm::ivec2 size, const uint8_t* coverage);
  // Copies the pixels into the texture when they changed since the last copy.
  void Flush(Texture& texture);

  glm::ivec2 size() const { return {width_, height_}; }

 private:
  struct Shelf {
    int y;
    int height;
    int nextX;
  };
  static constexpr int kPadding = 1;
  bool Grow(int neededHeight);

  int width_;
  int height_;
  int maxHeight_;
  int nextShelfY_ = kPadding;
  std::vector<Shelf> shelves_;
  std::vector<uint8_t> pixels_;
  bool changed_ = true;
};
