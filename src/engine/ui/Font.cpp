#include "engine/ui/Font.h"

#include <algorithm>
#include <climits>
#include <utility>

#include <stb_truetype.h>

#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/FontTables.h"
#include "platform/files/Files.h"

struct FontFace {
  std::vector<uint8_t> data;
  stbtt_fontinfo info{};
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  float unitsPerEm = 1.0f;
};

namespace {

constexpr int kMaxPixelSize = 256;

}  // namespace

Font::Font() : face_(std::make_unique<FontFace>()), atlas_(512, 256, 4096), texture_(std::make_shared<Texture>()) {
  texture_->filter = Texture::Filter::Linear;
  texture_->wrap = Texture::Wrap::Clamp;
  texture_->mipmaps = false;
}

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> ttf, std::string* error) {
  std::shared_ptr<Font> font(new Font());
  FontFace& face = *font->face_;
  face.data = std::move(ttf);
  // stb_truetype trusts every offset in the file; a damaged font must stop here.
  std::string problem = face.data.size() > INT_MAX ? "expected a font under 2 GB" : FontTablesProblem(face.data);
  if (problem.empty() && !stbtt_InitFont(&face.info, face.data.data(), 0)) problem = "expected a TrueType font";
  if (!problem.empty()) {
    if (error) *error = problem;
    return nullptr;
  }
  stbtt_GetFontVMetrics(&face.info, &face.ascent, &face.descent, &face.lineGap);
  face.unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&face.info, 1.0f);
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

float Font::Scale(float size) const { return size / face_->unitsPerEm; }

int Font::GlyphIndex(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(std::min<uint32_t>(codepoint, 0x10FFFF)));
}

float Font::Advance(int glyph, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
  return advance * Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
  return stbtt_GetGlyphKernAdvance(&face_->info, left, right) * Scale(size);
}

float Font::Ascent(float size) const { return face_->ascent * Scale(size); }
float Font::Descent(float size) const { return face_->descent * Scale(size); }
float Font::LineHeight(float size) const { return (face_->ascent - face_->descent + face_->lineGap) * Scale(size); }

const Font::GlyphImage& Font::Image(int glyph, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const uint64_t key = (static_cast<uint64_t>(glyph) << 16) | static_cast<uint64_t>(pixelSize);
  if (auto it = images_.find(key); it != images_.end()) return it->second;
  return images_.emplace(key, Rasterise(glyph, pixelSize)).first->second;
}

Font::GlyphImage Font::Rasterise(int glyph, int pixelSize) {
  const float scale = Scale(static_cast<float>(pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  GlyphImage image;
  image.size = {x1 - x0, y1 - y0};
  image.bearing = {static_cast<float>(x0), static_cast<float>(-y1)};
  if (image.size.x <= 0 || image.size.y <= 0) return {};
  if (!atlas_.Allocate(image.size, image.atlasMin)) {
    if (!reportedFull_) Log::Error("UI font " + name + ": the glyph atlas is full; some text will not show");
    reportedFull_ = true;
    return {};
  }
  scratch_.assign(static_cast<size_t>(image.size.x) * image.size.y, 0);
  stbtt_MakeGlyphBitmap(&face_->info, scratch_.data(), image.size.x, image.size.y, image.size.x, scale, scale, glyph);
  atlas_.Write(image.atlasMin, image.size, scratch_.data());
  return image;
}
