/*
 * Breaks a UTF-8 string into lines of placed glyphs and answers caret and width queries. When the
 * text or settings differ from the last ones, Update runs Build, which sets pens along x from each
 * line's start, and then Place, which adds the alignment and baselines. Glyph images are filled in
 * separately by ResolveImages for one pixel size and are needed again after each rebuild.
 * Positions have their origin at the box's bottom-left, with y upwards.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace {

constexpr size_t kNoBreak = static_cast<size_t>(-1);

// Pen advance through a line, tracking where its last non-space glyph ends.
struct Pen {
  float x = 0.0f;
  // Spaces advance x but not this, so trailing spaces do not count in a line's width.
  float inkEnd = 0.0f;
  int previous = -1;
};

}  // namespace

bool TextLayout::Update(std::string_view text, const TextSettings& settings) {
  if (built_ && settings == settings_ && text == text_) return false;
  text_.assign(text);
  settings_ = settings;
  built_ = true;
  // Rebuilt glyphs have null images, and resetting the size makes the next ResolveImages fill
  // them.
  imagesPixelSize_ = 0;
  Build(text_);
  Place();
  return true;
}

void TextLayout::Build(std::string_view text) {
  glyphs_.clear();
  advances_.clear();
  lines_.clear();
  if (!settings_.font) return;
  Font& font = *settings_.font;
  const float size = settings_.fontSize;
  const bool wrap = settings_.wrap && settings_.size.x > 0.0f;
  Line line;
  Pen pen;
  size_t breakGlyph = kNoBreak;  // the first glyph after the line's last space
  auto endLine = [&](size_t end, uint32_t byteEnd, float penEnd, float inkEnd) {
    line.glyphCount = end - line.firstGlyph;
    line.byteEnd = byteEnd;
    line.penEnd = penEnd;
    line.width = inkEnd;
    lines_.push_back(line);
    // The next line starts where this one ended; after a newline the caller moves byteBegin past
    // that character.
    line = Line{end, 0, byteEnd};
  };
  // Ends the line at its last space and carries the word after it to the next line.
  auto moveWordToNewLine = [&] {
    // The carried word's first pen is the distance to move it: a word that began at 60 begins at 0
    // on the new line.
    const float shift = glyphs_[breakGlyph].pen.x;
    // pen.inkEnd already covers part of the word being carried, so the end of the ink that stays
    // behind is found again from its glyphs.
    float inkEnd = 0.0f;
    for (size_t i = line.firstGlyph; i < breakGlyph; ++i) {
      if (text[glyphs_[i].byteIndex] != ' ') inkEnd = glyphs_[i].pen.x + advances_[i];
    }
    endLine(breakGlyph, glyphs_[breakGlyph].byteIndex, shift, inkEnd);
    for (size_t i = breakGlyph; i < glyphs_.size(); ++i) glyphs_[i].pen.x -= shift;
    pen.x -= shift;
    pen.inkEnd -= shift;
  };
  for (size_t at = 0; at < text.size();) {
    const auto byte = static_cast<uint32_t>(at);
    const uint32_t cp = DecodeUtf8(text, at);
    // Dropping the carriage return makes "\r\n" a single line break.
    if (cp == '\r') continue;
    if (cp == '\n') {
      endLine(glyphs_.size(), byte, pen.x, pen.inkEnd);
      line.byteBegin = static_cast<uint32_t>(at);
      pen = Pen{};
      breakGlyph = kNoBreak;
      continue;
    }
    const int glyph = font.GlyphIndex(cp);
    const float advance = font.Advance(glyph, size);
    float kern = pen.previous >= 0 ? font.Kerning(pen.previous, glyph, size) : 0.0f;
    // The first glyph on a line is never counted as overflowing, so a box narrower than one glyph
    // still gets a glyph per line instead of empty lines.
    auto overflows = [&] { return glyphs_.size() > line.firstGlyph && pen.x + kern + advance > settings_.size.x; };
    // Spaces may run past the edge; only the next visible glyph causes a break.
    if (wrap && cp != ' ' && overflows()) {
      // With glyphs 20 wide in a box of 100, the third b of "aa bbb" would end at 120, so "bb"
      // moves to a new line and the third b ends at 60. If the space was the last glyph there is
      // nothing to carry, and the test below ends the line.
      if (breakGlyph != kNoBreak && breakGlyph < glyphs_.size()) moveWordToNewLine();
      // Tested again because the carried word may still be too wide, or the line had no space;
      // then it breaks right before this glyph.
      if (overflows()) {
        endLine(glyphs_.size(), byte, pen.x, pen.inkEnd);
        pen = Pen{};
        kern = 0.0f;
      }
      breakGlyph = kNoBreak;
    }
    pen.x += kern;
    glyphs_.push_back({{pen.x, 0.0f}, glyph, byte, nullptr});
    advances_.push_back(advance);
    pen.x += advance;
    pen.previous = glyph;
    if (cp == ' ') {
      breakGlyph = glyphs_.size();
    } else {
      pen.inkEnd = pen.x;
    }
  }
  // The last line is closed even when it is empty, so empty text or a trailing newline still has a
  // line for the caret.
  endLine(glyphs_.size(), static_cast<uint32_t>(text.size()), pen.x, pen.inkEnd);
}

void TextLayout::Place() {
  if (!settings_.font || lines_.empty()) {
    height_ = 0.0f;
    return;
  }
  const Font& font = *settings_.font;
  const float size = settings_.fontSize;
  const float lineHeight = font.LineHeight(size) * settings_.lineSpacing;
  const float ascent = font.Ascent(size);
  // Descent is negative: with ascent 20, descent -5 and a line height of 30, three lines are 25 +
  // 60 = 85 high.
  height_ = ascent - font.Descent(size) + lineHeight * static_cast<float>(lines_.size() - 1);
  // This relies on the order of TextAnchor: MiddleRight is 5, so 5 / 3 = 1 is the middle and 5 % 3
  // = 2 is the right.
  const int vertical = static_cast<int>(settings_.alignment) / 3;
  const int horizontal = static_cast<int>(settings_.alignment) % 3;
  const glm::vec2 box = settings_.size;
  // In a box 100 high, text 40 high has its top at 100, 70 or 40 for upper, middle and lower.
  const float top = vertical == 0 ? box.y : vertical == 1 ? (box.y + height_) * 0.5f : height_;
  for (size_t i = 0; i < lines_.size(); ++i) {
    Line& line = lines_[i];
    line.baseline = top - ascent - lineHeight * static_cast<float>(i);
    line.x = horizontal == 0 ? 0.0f : horizontal == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
    for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
      // The pens change from line-relative to final positions in place, so this must run just once
      // after each Build; a second run would add line.x again.
      glyphs_[g].pen = {line.x + glyphs_[g].pen.x, line.baseline};
    }
  }
}

void TextLayout::ResolveImages(int pixelSize) {
  if (pixelSize == imagesPixelSize_ || !settings_.font) return;
  for (PlacedGlyph& g : glyphs_) g.image = &settings_.font->Image(g.glyph, pixelSize);
  imagesPixelSize_ = pixelSize;
}

glm::vec2 TextLayout::CaretAt(uint32_t byteIndex) const {
  if (lines_.empty()) return {0.0f, 0.0f};
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    // An index equal to byteEnd stays on this line, so at a wrap the caret shows at the end of the
    // earlier line. An index past the text falls to the last line.
    if (byteIndex > line.byteEnd && i + 1 < lines_.size()) continue;
    for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
      // An index inside a multi-byte character gets the place of the next glyph.
      if (glyphs_[g].byteIndex >= byteIndex) return {glyphs_[g].pen.x, line.baseline};
    }
    return {line.x + line.penEnd, line.baseline};
  }
  return {0.0f, 0.0f};
}

// Follows the same pen rules as Build without wrapping, so changes to kerning or the treatment of
// spaces belong in both.
float TextLayout::MeasureWidth(Font& font, std::string_view text, float fontSize) {
  float widest = 0.0f;
  Pen pen;
  for (size_t at = 0; at < text.size();) {
    const uint32_t cp = DecodeUtf8(text, at);
    if (cp == '\r') continue;
    if (cp == '\n') {
      widest = std::max(widest, pen.inkEnd);
      pen = Pen{};
      continue;
    }
    const int glyph = font.GlyphIndex(cp);
    if (pen.previous >= 0) pen.x += font.Kerning(pen.previous, glyph, fontSize);
    pen.x += font.Advance(glyph, fontSize);
    pen.previous = glyph;
    if (cp != ' ') pen.inkEnd = pen.x;
  }
  // The last line has no newline to record it, so its width is compared here.
  return std::max(widest, pen.inkEnd);
}
