/*
 * Makes RGBA8 images in CPU memory from encoded files, raw bytes or procedural patterns, and
 * answers questions about their texels. The factories end in SetPixels through FromPixels, so the
 * size check and the revision bump happen in one place. The cached opacity answer here and the GPU
 * copy made by GpuName each remember the revision they came from and are redone once it moves on.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/GpuContext.h"
#include "platform/files/Files.h"
#include "platform/images/ImageDecoding.h"

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void PutPixel(std::vector<uint8_t>& rgba, size_t index, glm::vec4 c) {
  for (int i = 0; i < 4; ++i) rgba[index * 4 + i] = ToByte(c[i]);
}

// The same cell and seed give the same value, from 0 to 1 inclusive. The arithmetic is unsigned
// because the products overflow, which is undefined for signed integers.
float Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Tileable value noise: lattice coordinates wrap at `period`.
float ValueNoise(float x, float y, int period, uint32_t seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  // The second modulo brings negative coordinates into range: with period 8, -1 becomes 7, while 8
  // wraps to 0 so the far edge meets the near one.
  auto at = [&](int ix, int iy) {
    return Hash(((ix % period) + period) % period, ((iy % period) + period) % period, seed);
  };
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float top = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
  float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
  return glm::mix(top, bottom, sy);
}

}  // namespace

Texture::~Texture() { GpuContext::Release(gpuContext_, GpuContext::Kind::Texture, gpuName_); }

glm::vec4 Texture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

std::shared_ptr<Texture> Texture::FromPixels(int w, int h, std::vector<uint8_t> rgba) {
  auto texture = std::make_shared<Texture>();
  texture->SetPixels(w, h, std::move(rgba));
  return texture;
}

void Texture::SetPixels(int w, int h, std::vector<uint8_t> rgba) {
  const size_t expected = static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4;
  if (w <= 0 || h <= 0 || rgba.size() != expected) {
    Log::Error("Texture " + name + ": " + std::to_string(rgba.size()) + " bytes do not make a " + std::to_string(w) +
               "x" + std::to_string(h) + " RGBA image");
    // Bad input becomes one opaque white texel, so pixels_ still holds exactly width * height * 4
    // bytes, which PixelAt and the upload rely on.
    w = h = 1;
    rgba.assign(4, 255);
  }
  width_ = w;
  height_ = h;
  pixels_ = std::move(rgba);
  ++revision_;
}

bool Texture::HasOpaqueTexels() const {
  // opaqueRevision_ starts at 0 and revision_ at 1, so the first call scans. The scan reads alpha
  // bytes 3, 7, 11 and so on, and stops at the first 255.
  if (opaqueRevision_ != revision_) {
    hasOpaqueTexels_ = false;
    for (size_t a = 3; a < pixels_.size() && !hasOpaqueTexels_; a += 4) hasOpaqueTexels_ = pixels_[a] == 255;
    opaqueRevision_ = revision_;
  }
  return hasOpaqueTexels_;
}

uint32_t Texture::SamplingKey() const {
  const auto powerOfTwo = [](int side) { return side > 0 && (side & (side - 1)) == 0; };
  // Must stay the same test as in GpuName, which decides whether mipmaps are made. A 64x48 linear,
  // repeating, mipmapped texture gives 4 + 8 = 12, as 48 is not a power of two.
  const bool mip = mipmaps && width_ > 1 && height_ > 1;
  return static_cast<uint32_t>(filter) | static_cast<uint32_t>(wrap) << 1 | static_cast<uint32_t>(mip) << 2 |
         static_cast<uint32_t>(powerOfTwo(width_)) << 3 | static_cast<uint32_t>(powerOfTwo(height_)) << 4;
}

std::shared_ptr<Texture> Texture::Decode(const std::vector<uint8_t>& encoded, std::string* error) {
  std::optional<platform::images::DecodedImage> image = platform::images::DecodeImage(encoded, kMaxDecodedSide, error);
  if (!image) return nullptr;
  // Images decode top row first; textures keep the bottom row first.
  const size_t rowBytes = static_cast<size_t>(image->width) * 4;
  uint8_t* rows = image->rgba.data();
  // With 5 rows, 0 and 4 trade places, then 1 and 3, and row 2 stays.
  for (int top = 0, bottom = image->height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(rows + top * rowBytes, rows + (top + 1) * rowBytes, rows + bottom * rowBytes);
  }
  return FromPixels(image->width, image->height, std::move(image->rgba));
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file, std::string* error) {
  std::optional<std::vector<uint8_t>> bytes = platform::files::ReadBytes(file);
  if (!bytes) {
    if (error) *error = "expected a readable image file";
    return nullptr;
  }
  return Decode(*bytes, error);
}

std::shared_ptr<Texture> Texture::Solid(glm::vec4 color) {
  std::vector<uint8_t> rgba(4);
  PutPixel(rgba, 0, color);
  return FromPixels(1, 1, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, glm::vec4 a, glm::vec4 b) {
  size = std::max(size, 1);
  cells = std::clamp(cells, 1, size);
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Integer division finds the cell: at size 64 with 8 cells, x = 7 falls in cell 0 and x = 8
      // in cell 1. An odd cell count puts equal colours side by side where the texture repeats.
      bool even = ((x * cells / size) + (y * cells / size)) % 2 == 0;
      PutPixel(rgba, static_cast<size_t>(y) * size + x, even ? a : b);
    }
  }
  auto texture = FromPixels(size, size, std::move(rgba));
  texture->filter = Filter::Nearest;
  return texture;
}

std::shared_ptr<Texture> Texture::Noise(int size, float scale, glm::vec4 dark, glm::vec4 light, uint32_t seed) {
  size = std::max(size, 1);
  // A whole number of lattice cells must span the texture, or its edges would not match when it
  // repeats; a scale of 2.6 becomes 3.
  const int period = std::max(1, static_cast<int>(std::round(scale)));
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float u = static_cast<float>(x) / size * period, v = static_cast<float>(y) / size * period;
      float n = 0.0f, amplitude = 0.5f, total = 0.0f;
      // Each octave doubles the frequency and the period together, so it still tiles. The
      // amplitudes sum to 0.9375, and dividing by that total brings n back to the 0 to 1 range.
      for (int octave = 0, f = 1; octave < 4; ++octave, f *= 2, amplitude *= 0.5f) {
        n += amplitude * ValueNoise(u * f, v * f, period * f, seed + octave);
        total += amplitude;
      }
      PutPixel(rgba, static_cast<size_t>(y) * size + x, glm::mix(dark, light, n / total));
    }
  }
  return FromPixels(size, size, std::move(rgba));
}

// Built once, on first call, and shared by every caller, so a change to its pixels or settings
// would show in all of them.
const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = [] {
    auto t = Solid(glm::vec4(1.0f));
    t->name = "white";
    t->mipmaps = false;
    return t;
  }();
  return white;
}
