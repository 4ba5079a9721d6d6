#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// PNG and JPEG decoding (libpng, libjpeg-turbo) for images from the assets folder and from
// downloads. Nothing here throws or aborts on bad data: a damaged, truncated or oversized image
// comes back as nullopt with a reason, and every decoder resource is released either way.
namespace platform::images {

struct ImageSize {
  int width = 0;
  int height = 0;
};

// RGBA8 pixels, rows top first.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

bool IsPng(std::span<const uint8_t> encoded);
bool IsJpeg(std::span<const uint8_t> encoded);

// The size a PNG or JPEG header claims, without decoding any pixels.
std::optional<ImageSize> ReadImageSize(std::span<const uint8_t> encoded);

// Decodes a PNG or JPEG whose sides are at most `maxSide` pixels. The claimed size is checked
// before any pixel memory is reserved, since a file of a few bytes may claim any size.
std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> encoded, int maxSide, std::string* error);

}  // namespace platform::images
