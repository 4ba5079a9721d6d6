// PNG through libpng's simplified reading API, which keeps libpng's longjmp error handling
// inside the library and reports failures through the image's message.
#include <png.h>

#include <algorithm>
#include <iterator>

#include "platform/images/ImageDecoders.h"

namespace platform::images {
namespace {

// Frees libpng's reading state however the decode ends.
struct PngReading {
  png_image image{};
  PngReading() { image.version = PNG_IMAGE_VERSION; }
  ~PngReading() { png_image_free(&image); }
  PngReading(const PngReading&) = delete;
  PngReading& operator=(const PngReading&) = delete;

  bool BeginFrom(std::span<const uint8_t> encoded) {
    return png_image_begin_read_from_memory(&image, encoded.data(), encoded.size()) != 0;
  }
  std::string Reason() const { return std::string("expected a PNG image (") + image.message + ")"; }
};

}  // namespace

// The header chunk comes first, at a fixed place: its length (13), "IHDR", width, height.
std::optional<ImageSize> ReadPngSize(std::span<const uint8_t> encoded) {
  constexpr size_t kHeaderEnd = 8 + 4 + 4 + 8;
  constexpr uint8_t kHeaderStart[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  if (encoded.size() < kHeaderEnd ||
      !std::equal(std::begin(kHeaderStart), std::end(kHeaderStart), encoded.begin() + 8)) {
    return std::nullopt;
  }
  const png_uint_32 width = png_get_uint_32(encoded.data() + 16);
  const png_uint_32 height = png_get_uint_32(encoded.data() + 20);
  if (width > PNG_UINT_31_MAX || height > PNG_UINT_31_MAX) return std::nullopt;
  return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<DecodedImage> DecodePng(std::span<const uint8_t> encoded, int maxSide, std::string* error) {
  if (const auto claimed = ReadPngSize(encoded); claimed && (claimed->width > maxSide || claimed->height > maxSide)) {
    if (error) *error = OversizeReason(*claimed, maxSide);
    return std::nullopt;
  }
  PngReading reading;
  if (!reading.BeginFrom(encoded)) {
    if (error) *error = reading.Reason();
    return std::nullopt;
  }
  png_image& image = reading.image;
  image.format = PNG_FORMAT_RGBA;
  DecodedImage decoded{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  decoded.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr)) {
    if (error) *error = reading.Reason();
    return std::nullopt;
  }
  return decoded;
}

}  // namespace platform::images
