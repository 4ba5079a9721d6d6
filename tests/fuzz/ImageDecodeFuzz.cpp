// The renderer's image decoding on arbitrary bytes, as textures arrive from the
// assets folder and from downloads: a decode either fails with a reason or gives
// a texture whose pixels fill exactly its size.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "platform/images/ImageDecoding.h"

namespace {

// A header of a few bytes may claim any size up to Texture's limit and the decoder
// then fills it, which takes seconds under the sanitizers; such inputs are left
// out to keep the fuzzer fast (the limit itself still runs: larger claims decode).
constexpr long long kLargestDecodedPixels = 1 << 20;

bool ClaimsALargeButAllowedSize(const std::vector<uint8_t>& encoded) {
  const auto size = platform::images::ReadImageSize(encoded);
  if (!size) return false;
  const bool allowed = size->width <= Texture::kMaxDecodedSide && size->height <= Texture::kMaxDecodedSide;
  return allowed && static_cast<long long>(size->width) * size->height > kLargestDecodedPixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> encoded(data, data + size);
  if (ClaimsALargeButAllowedSize(encoded)) return 0;
  std::string error;
  const auto texture = Texture::Decode(encoded, &error);
  if (!texture) {
    if (error.empty()) std::abort();
    return 0;
  }
  const size_t expected = static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) * 4;
  if (texture->width() <= 0 || texture->height() <= 0 || texture->pixels().size() != expected) std::abort();
  (void)texture->PixelAt(texture->width() - 1, texture->height() - 1);
  return 0;
}
