#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/ui/GlyphAtlas.h"

class Texture;
struct FontFace;

// A TrueType or OpenType font read with FreeType. Metrics scale with the text size
// (units per em); glyph images are rasterised on first use at each pixel size
// into a growing atlas texture, so any UTF-8 text the font covers draws crisply
// at the size it appears on screen. Loads may run on a loading worker; glyph
// rasterising and atlas uploads run on the game thread.
class Font : public Asset {
 public:
  struct GlyphImage {
    glm::ivec2 atlasMin{0};
    glm::ivec2 size{0};
    glm::vec2 bearing{0.0f};  // the image's bottom-left from the pen on the baseline, pixels, y up
  };
  static constexpr const char* kDefaultAsset = "fonts/DejaVuSans.ttf";
  static constexpr const char* kSystemFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> ttf, std::string* error);
  static std::shared_ptr<Font> LoadFile(const std::filesystem::path& file, std::string* error);
  // The shipped UI font (assets/fonts/DejaVuSans.ttf, else the system's DejaVu Sans).
  static std::shared_ptr<Font> Default();
  // Registers the .ttf loader with the asset cache.
  static void RegisterLoader();
  // Copies the atlas into its texture when glyphs were added (once a frame, before drawing).
  void FlushAtlas();

  int GlyphIndex(uint32_t codepoint) const;
  float Advance(int glyph, float size) const;
  float Kerning(int left, int right, float size) const;
  float Ascent(float size) const;
  float Descent(float size) const;  // negative: below the baseline
  float LineHeight(float size) const;

  // The glyph's image at a pixel size, rasterised into the atlas on first use.
  const GlyphImage& Image(int glyph, int pixelSize);
  const Texture* atlasTexture() const { return texture_.get(); }
  glm::ivec2 atlasSize() const { return atlas_.size(); }

 private:
  Font();
  float Scale(float size) const;
  GlyphImage Rasterise(int glyph, int pixelSize);

  std::unique_ptr<FontFace> face_;
  GlyphAtlas atlas_;
  std::shared_ptr<Texture> texture_;
  std::unordered_map<uint64_t, GlyphImage> images_;
  std::vector<uint8_t> scratch_;
  bool reportedFull_ = false;
};
