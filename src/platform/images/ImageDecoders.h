#pragma once

#include "platform/images/ImageDecoding.h"

// The per-format decoders behind DecodeImage and ReadImageSize; each expects data that
// already starts with its format's signature.
namespace platform::images {

std::optional<ImageSize> ReadPngSize(std::span<const uint8_t> encoded);
std::optional<DecodedImage> DecodePng(std::span<const uint8_t> encoded, int maxSide, std::string* error);

std::optional<ImageSize> ReadJpegSize(std::span<const uint8_t> encoded);
std::optional<DecodedImage> DecodeJpeg(std::span<const uint8_t> encoded, int maxSide, std::string* error);

// "expected an image of at most N pixels a side, found WxH"
std::string OversizeReason(ImageSize claimed, int maxSide);

}  // namespace platform::images
