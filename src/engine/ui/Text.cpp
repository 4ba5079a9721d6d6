/*
 * Draws a string as one textured quad for each glyph that has an image, plus an optional caret.
 * Drawing, the preferred height and caret queries pass through EnsureLayout, which hands the
 * current settings to layout_ and lets it decide whether to rebuild. The layout is in local units
 * while glyph images have a whole pixel size taken from the drawing scale, so Populate converts
 * between the two.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("glyphsAhead", &Text::glyphsAhead)
      .Operation("SetText", &Text::SetText);
}

Font* Text::ResolvedFont() {
  // The default is stored in `font`, so once EnsureLayout has succeeded the other methods can use
  // `font` without a null test.
  if (!font) font = Font::Default();
  return font.get();
}

glm::vec2 Text::CurrentSize() const {
  const auto* rect = Get<RectTransform>();
  // This is the size from the last canvas layout; without a RectTransform it is zero, which
  // TextLayout takes as no wrapping.
  return rect ? rect->localRect().size() : glm::vec2(0.0f);
}

bool Text::EnsureLayout(glm::vec2 size) {
  Font* resolved = ResolvedFont();
  if (!resolved) return false;
  layout_.Update(text,
                 {resolved, fontSize, size, alignment, horizontalOverflow == HorizontalWrapMode::Wrap, lineSpacing});
  return true;
}

void Text::PrepareGlyphs() {
  if (!EnsureLayout(CurrentSize()) || fontSize <= 0.0f) return;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize)));
  layout_.ResolveImages(pixelSize);
  RasteriseGlyphsAhead(pixelSize);
  Engine::Current().System<CanvasSystem>().FlushAtlasBeforeDrawing(font);
}

float Text::PreferredWidth() {
  Font* resolved = ResolvedFont();
  return resolved ? TextLayout::MeasureWidth(*resolved, text, fontSize) : 0.0f;
}

float Text::PreferredHeight() { return EnsureLayout(CurrentSize()) ? layout_.height() : 0.0f; }

glm::vec2 Text::CaretPosition(size_t byteIndex) {
  return EnsureLayout(CurrentSize()) ? layout_.CaretAt(static_cast<uint32_t>(byteIndex)) : glm::vec2(0.0f);
}

void Text::Populate(UiDrawList& list, const UiFrame& toDraw, const UiRect& local, glm::vec4 drawColor) {
  // A font size of zero must stop here, because rasterScale below divides by it.
  if (!EnsureLayout(local.size()) || fontSize <= 0.0f) return;
  // Glyphs are rasterised at the size they cover on screen, pens snapped to whole pixels.
  const float drawScale = std::abs(toDraw.scale.y);
  // A font size of 24 drawn at scale 1.5 uses 36-pixel glyphs; the minimum of 1 keeps tiny text
  // from asking for size 0.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * drawScale)));
  layout_.ResolveImages(pixelSize);
  RasteriseGlyphsAhead(pixelSize);
  const float rasterScale = static_cast<float>(pixelSize) / fontSize;
  // Makes up for the rounding of pixelSize: size 24 at scale 1.52 wants 36.48 but gets 36 pixels,
  // so each image pixel is drawn about 1.013 units wide and the glyphs keep the size the layout
  // expects.
  const glm::vec2 drawPerPixel = toDraw.scale / rasterScale;
  // The atlas size and texture are read after both rasterising steps, so they match whatever those
  // steps left behind.
  const glm::vec2 texel = 1.0f / glm::vec2(font->atlasSize());
  const Texture* atlas = font->atlasTexture();
  Engine::Current().System<CanvasSystem>().FlushAtlasBeforeDrawing(font);
  for (const TextLayout::PlacedGlyph& g : layout_.glyphs()) {
    if (!g.image || g.image->size.x <= 0) continue;
    // Only the pen is rounded; the bearing and size are added afterwards, so they keep their
    // scale.
    const glm::vec2 origin = glm::round(toDraw.Map(local.min + g.pen));
    const glm::vec2 min = origin + g.image->bearing * drawPerPixel;
    const glm::vec2 max = min + glm::vec2(g.image->size) * drawPerPixel;
    const glm::vec2 uvMin = glm::vec2(g.image->atlasMin) * texel;
    const glm::vec2 uvMax = glm::vec2(g.image->atlasMin + g.image->size) * texel;
    list.AddQuad(min, max, uvMin, uvMax, drawColor, atlas);
  }
  if (caretVisible_) AddCaret(list, toDraw, local.min, drawColor);
}

void Text::RasteriseGlyphsAhead(int pixelSize) {
  // Only the last size is remembered, which spares the walk through the string on frames drawn at
  // the same size.
  if (glyphsAhead.empty() || pixelSize == glyphsAheadPixelSize_) return;
  glyphsAheadPixelSize_ = pixelSize;
  // DecodeUtf8 moves `at` forward, so the loop has no step of its own. The image returned is not
  // needed, only its rasterising.
  for (size_t at = 0; at < glyphsAhead.size();) font->Image(font->GlyphIndex(DecodeUtf8(glyphsAhead, at)), pixelSize);
}

void Text::AddCaret(UiDrawList& list, const UiFrame& toDraw, glm::vec2 origin, glm::vec4 color) {
  const glm::vec2 at = origin + layout_.CaretAt(static_cast<uint32_t>(caretIndex_));
  // Descent is negative below the baseline, so adding it gives the caret's lower end.
  const glm::vec2 bottom = toDraw.Map(at + glm::vec2(0.0f, font->Descent(fontSize)));
  const glm::vec2 top = toDraw.Map(at + glm::vec2(0.0f, font->Ascent(fontSize)));
  // The caret is 6% of the drawn font size and at least one pixel wide: 24 at scale 2 gives 2.88,
  // rounded to 3.
  const float width = std::max(1.0f, std::round(fontSize * std::abs(toDraw.scale.x) * 0.06f));
  const float x = std::round(bottom.x);
  // Taking the lower and higher y keeps the quad the right way round when the frame flips the y
  // axis.
  list.AddQuad({x, std::min(bottom.y, top.y)}, {x + width, std::max(bottom.y, top.y)}, {0.0f, 0.0f}, {1.0f, 1.0f},
               color, nullptr);
}
