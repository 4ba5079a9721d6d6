#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"

class GpuContext;

// An RGBA8 image, rows bottom-up (row 0 is the bottom row, as GL samples it).
// Pixels live on the CPU; the GPU copy is made on first use by the renderer, so
// headless runs and loading workers never touch GL. Changing the pixels with
// SetPixels re-uploads on the next draw.
class Texture : public Asset {
 public:
  enum class Filter { Linear, Nearest };
  enum class Wrap { Repeat, Clamp };

  Texture() = default;
  ~Texture() override;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  glm::vec4 PixelAt(int x, int y) const;

  Filter filter = Filter::Linear;
  Wrap wrap = Wrap::Repeat;
  bool mipmaps = true;

  static std::shared_ptr<Texture> FromPixels(int w, int h, std::vector<uint8_t> rgba);
  // The largest width or height Decode accepts: beyond most GPUs' texture limit,
  // and a file of a few bytes may claim any size.
  static constexpr int kMaxDecodedSide = 8192;
  // Decodes PNG or JPEG bytes; null with a reason on failure.
  static std::shared_ptr<Texture> Decode(const std::vector<uint8_t>& encoded, std::string* error);
  static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file, std::string* error);

  // Procedural textures.
  static std::shared_ptr<Texture> Solid(glm::vec4 color);
  static std::shared_ptr<Texture> Checker(int size, int cells, glm::vec4 a, glm::vec4 b);
  static std::shared_ptr<Texture> Noise(int size, float scale, glm::vec4 dark, glm::vec4 light, uint32_t seed);
  // The shared 1x1 white texture untextured draws sample.
  static const std::shared_ptr<Texture>& White();

  void SetPixels(int w, int h, std::vector<uint8_t> rgba);
  uint64_t revision() const { return revision_; }
  // Whether any texel has full alpha (worked out once per revision).
  bool HasOpaqueTexels() const;
  // Textures with equal keys are sampled alike (filter, wrap, mipmaps, power-of-two
  // sides): a software rasteriser builds one variant of a shader for each.
  uint32_t SamplingKey() const;

  // GL texture name, uploading first when needed. Render thread with a live context only.
  unsigned GpuName() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t revision_ = 1;
  mutable unsigned gpuName_ = 0;
  mutable uint64_t gpuRevision_ = 0;
  mutable std::weak_ptr<GpuContext> gpuContext_;
  mutable bool hasOpaqueTexels_ = false;
  mutable uint64_t opaqueRevision_ = 0;
};
