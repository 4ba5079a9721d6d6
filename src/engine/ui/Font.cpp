/*
 * Wraps a FreeType face as a font asset: metrics come straight from the face, while glyph images
 * are rendered once and kept in an atlas. FromBytes opens the face and copies its vertical metrics
 * in font units, which Scale turns into pixels for a text size. Image looks a glyph up by index
 * and pixel size and calls Rasterise on a miss, which claims atlas space and writes the coverage
 * there. The new pixels reach the texture only at the next FlushAtlas, so that has to follow the
 * Image calls and precede drawing.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasSystem.h"
#include "platform/files/Files.h"

namespace {

struct LibraryRelease {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceRelease {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

}  // namespace

// The font's bytes and its FreeType face. Each font has a library of its own, so a
// font loading on a worker never shares FreeType state with one drawing on the game
// thread. The face reads the bytes in place: they outlive it (members end in reverse).
struct FontFace {
  std::vector<uint8_t> data;
  std::unique_ptr<FT_LibraryRec_, LibraryRelease> library;
  std::unique_ptr<FT_FaceRec_, FaceRelease> face;
  // These metrics are in font units, as the face gives them; descent is normally negative.
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  float unitsPerEm = 1.0f;
};

namespace {

// Must stay below 65536, as Image packs the pixel size into 16 bits of its key.
constexpr int kMaxPixelSize = 256;
// A glyph image wider or taller than this many ems is a broken outline, not a letter.
constexpr int kMaxGlyphEms = 4;

bool OpenFace(FontFace& face) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  // Each handle goes to its owner as soon as it exists, so the early returns below free it.
  face.library.reset(library);
  FT_Face opened = nullptr;
  if (face.data.empty() ||
      FT_New_Memory_Face(library, face.data.data(), static_cast<FT_Long>(face.data.size()), 0, &opened) != 0) {
    return false;
  }
  face.face.reset(opened);
  // Bitmap-only faces are refused: Scale divides by the units per em, and Rasterise needs
  // outlines.
  return FT_IS_SCALABLE(opened) && opened->units_per_EM > 0;
}

}  // namespace

Font::Font() : face_(std::make_unique<FontFace>()), atlas_(512, 256, 4096), texture_(std::make_shared<Texture>()) {
  texture_->filter = Texture::Filter::Linear;
  texture_->wrap = Texture::Wrap::Clamp;
  // Smaller mip levels would blend neighbouring glyphs of the atlas into each other.
  texture_->mipmaps = false;
}

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> ttf, std::string* error) {
  std::shared_ptr<Font> font(new Font());
  FontFace& face = *font->face_;
  // The bytes move to their final home before the face opens, because FreeType keeps pointing into
  // them.
  face.data = std::move(ttf);
  if (!OpenFace(face)) {
    if (error) *error = "expected a TrueType font";
    return nullptr;
  }
  const FT_Face f = face.face.get();
  face.ascent = f->ascender;
  face.descent = f->descender;
  // The face's height is the whole baseline distance, so the gap is what ascent and descent leave
  // over. With ascender 1900, descender -500 and height 2500 it is 100; a height below 2400 gives
  // 0.
  face.lineGap = std::max(0, f->height - (f->ascender - f->descender));
  face.unitsPerEm = static_cast<float>(f->units_per_EM);
  return font;
}

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& file, std::string* error) {
  auto bytes = platform::files::ReadBytes(file);
  if (!bytes) {
    if (error) *error = "expected a readable file";
    return nullptr;
  }
  return FromBytes(std::move(*bytes), error);
}

void Font::RegisterLoader() {
  Assets::RegisterLoader(typeid(Font), [](const std::filesystem::path& file, const std::string& assetPath) {
    std::string error;
    auto font = LoadFile(file, &error);
    if (!font) throw ContentError(assetPath, "", error);
    return std::shared_ptr<Asset>(font);
  });
}

// A default asset that exists but fails to load is logged, then treated like an absent one: the
// canvas system's fallback is used, which may be null.
std::shared_ptr<Font> Font::Default() {
  if (platform::files::Exists(Assets::Resolve(kDefaultAsset))) {
    try {
      return Assets::Load<Font>(kDefaultAsset);
    } catch (const ContentError& e) {
      Log::Error(std::string("UI font: ") + e.what());
    }
  }
  return Engine::Current().System<CanvasSystem>().FallbackFont();
}

void Font::FlushAtlas() { atlas_.Flush(*texture_); }

// Pixels per font unit: at 2048 units per em and size 32 it is 1/64, so an advance of 1300 units
// becomes about 20.3 pixels.
float Font::Scale(float size) const { return size / face_->unitsPerEm; }

// FreeType answers 0, the missing-glyph image, for a character the font lacks.
int Font::GlyphIndex(uint32_t codepoint) const {
  return static_cast<int>(FT_Get_Char_Index(face_->face.get(), codepoint));
}

float Font::Advance(int glyph, float size) const {
  FT_Fixed advance = 0;
  if (glyph < 0 || FT_Get_Advance(face_->face.get(), static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE, &advance) != 0) {
    return 0.0f;
  }
  return static_cast<float>(advance) * Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
  FT_Vector kern{0, 0};
  if (left < 0 || right < 0 || !FT_HAS_KERNING(face_->face.get()) ||
      FT_Get_Kerning(face_->face.get(), static_cast<FT_UInt>(left), static_cast<FT_UInt>(right), FT_KERNING_UNSCALED,
                     &kern) != 0) {
    return 0.0f;
  }
  return static_cast<float>(kern.x) * Scale(size);
}

float Font::Ascent(float size) const { return face_->ascent * Scale(size); }
float Font::Descent(float size) const { return face_->descent * Scale(size); }
float Font::LineHeight(float size) const { return (face_->ascent - face_->descent + face_->lineGap) * Scale(size); }

const Font::GlyphImage& Font::Image(int glyph, int pixelSize) {
  // Clamped before the key is built, so requests for 300 and 256 pixels share one entry.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  // Glyph above, size in the low 16 bits: glyph 5 at 32 pixels gives 5 * 65536 + 32 = 327712.
  const uint64_t key = (static_cast<uint64_t>(glyph) << 16) | static_cast<uint64_t>(pixelSize);
  if (auto it = images_.find(key); it != images_.end()) return it->second;
  // Empty results are stored as well, so a glyph that failed or has no ink is not tried again. The
  // returned reference survives later insertions, as unordered_map never moves its elements.
  return images_.emplace(key, Rasterise(glyph, pixelSize)).first->second;
}

// Unhinted outlines, as the layout places glyphs by unhinted advances; embedded
// bitmaps are skipped so every size comes from the same outline.
Font::GlyphImage Font::Rasterise(int glyph, int pixelSize) {
  const FT_Face f = face_->face.get();
  if (glyph < 0 || FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
      FT_Load_Glyph(f, static_cast<FT_UInt>(glyph), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      f->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    return {};
  }
  FT_BBox box{};
  FT_Outline_Get_CBox(&f->glyph->outline, &box);
  // Outline coordinates are 1/64 pixel, so at 32 pixels the limit is 4 * 32 * 64 = 8192 units, or
  // 128 pixels. The test precedes rendering so that no huge bitmap is allocated.
  const long limit = static_cast<long>(kMaxGlyphEms) * pixelSize * 64;
  if (box.xMax - box.xMin > limit || box.yMax - box.yMin > limit) return {};
  if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) return {};
  const FT_Bitmap& bitmap = f->glyph->bitmap;
  // A glyph without ink, such as a space, ends here with an empty image and takes no atlas room.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < 0 || bitmap.width == 0 || bitmap.rows == 0) return {};
  GlyphImage image;
  image.size = {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
  // bitmap_top measures from the baseline up to the top row, so taking off the height gives the
  // bottom edge: top 20 with 25 rows gives -5, a descender.
  image.bearing = {static_cast<float>(f->glyph->bitmap_left), static_cast<float>(f->glyph->bitmap_top - image.size.y)};
  if (!atlas_.Allocate(image.size, image.atlasMin)) {
    if (!reportedFull_) Log::Error("UI font " + name + ": the glyph atlas is full; some text will not show");
    reportedFull_ = true;
    return {};
  }
  scratch_.resize(static_cast<size_t>(image.size.x) * image.size.y);
  for (int row = 0; row < image.size.y; ++row) {
    // FreeType's rows may be padded to a pitch wider than the image; the atlas expects them packed
    // tightly.
    std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, image.size.x,
                scratch_.begin() + static_cast<ptrdiff_t>(row) * image.size.x);
  }
  atlas_.Write(image.atlasMin, image.size, scratch_.data());
  return image;
}
