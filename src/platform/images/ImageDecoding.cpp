/*
 * Picks the PNG or JPEG decoder by the leading bytes of the data; a file name or extension plays
 * no part. Reading a size and decoding make the same two checks in the same order, and data that
 * matches neither is refused before a decoder library sees it.
 */
#include <algorithm>
#include <iterator>

#include "platform/images/ImageDecoders.h"
#include "platform/images/ImageDecoding.h"

namespace platform::images {

bool IsPng(std::span<const uint8_t> encoded) {
  constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The length is tested first because std::equal reads eight bytes from encoded.begin() without
  // knowing where the data ends.
  return encoded.size() >= std::size(signature) &&
         std::equal(std::begin(signature), std::end(signature), encoded.begin());
}

bool IsJpeg(std::span<const uint8_t> encoded) {
  return encoded.size() >= 2 && encoded[0] == 0xFF && encoded[1] == 0xD8;
}

std::string OversizeReason(ImageSize claimed, int maxSide) {
  return "expected an image of at most " + std::to_string(maxSide) + " pixels a side, found " +
         std::to_string(claimed.width) + "x" + std::to_string(claimed.height);
}

std::optional<ImageSize> ReadImageSize(std::span<const uint8_t> encoded) {
  if (IsPng(encoded)) return ReadPngSize(encoded);
  if (IsJpeg(encoded)) return ReadJpegSize(encoded);
  return std::nullopt;
}

std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> encoded, int maxSide, std::string* error) {
  if (IsPng(encoded)) return DecodePng(encoded, maxSide, error);
  if (IsJpeg(encoded)) return DecodeJpeg(encoded, maxSide, error);
  if (error) *error = "expected PNG or JPEG data";
  return std::nullopt;
}

}  // namespace platform::images
