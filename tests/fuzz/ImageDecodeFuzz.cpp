// The renderer's image decoding on arbitrary bytes, as textures arrive from the
// assets folder and from downloads: a decode either fails with a reason or gives
// a texture whose pixels fill exactly its size.
#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/JpegHuffmanTables.h"
#include "engine/render/Texture.h"

namespace {

// A header of a few bytes may claim any size up to Texture's limit and the decoder
// then fills it, which takes seconds under the sanitizers; such inputs are left
// out to keep the fuzzer fast (the limit itself still runs: larger claims decode).
constexpr long long kLargestDecodedPixels = 1 << 20;

// Asks stb_image for the size only of data Decode would hand to it.
bool ClaimsALargeButAllowedSize(const std::vector<uint8_t>& encoded) {
  constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const bool png = encoded.size() >= sizeof signature && std::equal(signature, std::end(signature), encoded.begin());
  const bool jpeg = encoded.size() >= 2 && encoded[0] == 0xFF && encoded[1] == 0xD8;
  if (!(png || jpeg) || !JpegHuffmanTablesFit(encoded)) return false;
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &channels)) return false;
  const bool allowed = w <= Texture::kMaxDecodedSide && h <= Texture::kMaxDecodedSide;
  return allowed && static_cast<long long>(w) * h > kLargestDecodedPixels;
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
