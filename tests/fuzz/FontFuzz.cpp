// Font files on arbitrary bytes, as the UI reads them: a file that opens must answer
// glyph look-ups, metrics and kerning for any code point and rasterise glyphs into its
// atlas without reading or writing outside the font data or the atlas.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/Font.h"

namespace {

// A mix of code points: ASCII, accented Latin, a CJK ideograph, the last one and past it.
constexpr uint32_t kCodePoints[] = {0, 'A', 'g', ' ', 0xE9, 0x4E2D, 0xFFFD, 0x10FFFF, 0x110000};
constexpr int kPixelSizes[] = {1, 16, 300};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto font = Font::FromBytes(std::vector<uint8_t>(data, data + size), &error);
  if (!font) {
    if (error.empty()) std::abort();
    return 0;
  }
  (void)font->LineHeight(16.0f);
  int previous = 0;
  for (const uint32_t codePoint : kCodePoints) {
    const int glyph = font->GlyphIndex(codePoint);
    (void)font->Advance(glyph, 16.0f);
    (void)font->Kerning(previous, glyph, 16.0f);
    for (const int pixels : kPixelSizes) {
      const Font::GlyphImage& image = font->Image(glyph, pixels);
      if (image.size.x < 0 || image.size.y < 0) std::abort();
    }
    previous = glyph;
  }
  return 0;
}
