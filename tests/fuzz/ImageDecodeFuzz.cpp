// The renderer's image decoding on arbitrary bytes, as textures arrive from the
// assets folder and from downloads: a decode either fails with a reason or gives
// a texture whose pixels fill exactly its size.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> encoded(data, data + size);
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
