#pragma once

#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

// UTF-8 text drawn in the element's rect: `fontSize` local units per em,
// aligned nine ways, wrapping at the rect's width or running past it, lines
// `lineSpacing` times the font's line height apart. Without a font it uses the
// default UI font. The layout is redone only when the text or its settings change.
class Text : public Graphic {
 public:
  std::string text;
  std::shared_ptr<Font> font;
  float fontSize = 24.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  float lineSpacing = 1.0f;
  // Characters the text may come to show (a counter's digits): rasterised with the text's
  // own at each size it is drawn, so a change of value adds nothing to the font's atlas
  // in the middle of the action.
  std::string glyphsAhead;

  static void Reflect(TypeBuilder<Text>& t);
  void Populate(UiDrawList& list, const UiFrame& toDraw, const UiRect& local, glm::vec4 drawColor) override;

  void SetText(std::string value) { text = std::move(value); }
  // Rasterises the text's glyphs ahead of its first draw, at a pixel per layout unit as a
  // world-space canvas draws them: a hidden label shown in the middle of the action then
  // adds nothing to the font's atlas on that frame.
  void PrepareGlyphs();
  // The width of the longest line laid out without wrapping, and the height of
  // the text wrapped at the element's current width; local units.
  float PreferredWidth();
  float PreferredHeight();

  // A caret before `byteIndex`, drawn in the text's colour (text fields).
  void ShowCaret(size_t byteIndex) {
    caretIndex_ = byteIndex;
    caretVisible_ = true;
  }
  void HideCaret() { caretVisible_ = false; }
  bool caretVisible() const { return caretVisible_; }
  // The caret's place (x, baseline) in the element's local coordinates.
  glm::vec2 CaretPosition(size_t byteIndex);

  Font* ResolvedFont();
  const TextLayout& layout() const { return layout_; }

 private:
  // Lays out for a rect of `size`; false without a font.
  bool EnsureLayout(glm::vec2 size);
  glm::vec2 CurrentSize() const;
  void AddCaret(UiDrawList& list, const UiFrame& toDraw, glm::vec2 origin, glm::vec4 color);
  void RasteriseGlyphsAhead(int pixelSize);

  TextLayout layout_;
  int glyphsAheadPixelSize_ = 0;
  size_t caretIndex_ = 0;
  bool caretVisible_ = false;
};
