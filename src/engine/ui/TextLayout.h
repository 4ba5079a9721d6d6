#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Font.h"
#include "engine/ui/TextAnchor.h"

// Settings a text's layout depends on; a layout is rebuilt only when they change.
struct TextSettings {
  Font* font = nullptr;
  float fontSize = 24.0f;
  glm::vec2 size{0.0f};  // the rect's size
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

// UTF-8 text broken into lines (at newlines, and at spaces or anywhere in an
// overlong word when wrapping) and placed in a rect by alignment. Positions are
// local units from the rect's bottom-left, pens on the baseline.
class TextLayout {
 public:
  struct PlacedGlyph {
    glm::vec2 pen{0.0f};
    int glyph = 0;
    uint32_t byteIndex = 0;
    const Font::GlyphImage* image = nullptr;
  };
  struct Line {
    size_t firstGlyph = 0;
    size_t glyphCount = 0;
    uint32_t byteBegin = 0;
    uint32_t byteEnd = 0;
    float width = 0.0f;   // without trailing spaces
    float penEnd = 0.0f;  // the pen after the last glyph, trailing spaces included
    float x = 0.0f;
    float baseline = 0.0f;
  };

  // True when it laid out again (text or settings changed).
  bool Update(std::string_view text, const TextSettings& settings);
  // Looks up (and rasterises) the glyph images for a pixel size.
  void ResolveImages(int pixelSize);

  const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
  const std::vector<Line>& lines() const { return lines_; }
  float height() const { return height_; }
  // Where a caret before `byteIndex` stands: x and baseline.
  glm::vec2 CaretAt(uint32_t byteIndex) const;

  // The widest line's width with no wrapping.
  static float MeasureWidth(Font& font, std::string_view text, float fontSize);

 private:
  void Build(std::string_view text);
  void Place();

  std::string text_;
  TextSettings settings_;
  bool built_ = false;
  int imagesPixelSize_ = 0;
  std::vector<PlacedGlyph> glyphs_;
  std::vector<float> advances_;
  std::vector<Line> lines_;
  float height_ = 0.0f;
};
