/*
 * Turns an asset file into a Texture, either by decoding it as an image or by reading a JSON
 * description that names an image or a procedural pattern. LoadTextureAsset picks the route by
 * extension, and both routes to an image go through DecodeFile. Failures found here are thrown as
 * ContentError with the asset's path and, where one field is to blame, its JSON pointer.
 */
#include "engine/render/TextureAsset.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"

namespace {

// Lets ".JSON" match ".json". The lambda takes unsigned char because tolower is undefined for
// negative values other than EOF.
std::string LowerExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

std::shared_ptr<Texture> DecodeFile(const std::filesystem::path& file, const std::string& assetPath) {
  std::string error;
  auto texture = Texture::LoadFile(file, &error);
  if (!texture) throw ContentError(assetPath, "", error);
  return texture;
}

glm::vec4 ColorAt(const TextureDescription& d, size_t index, glm::vec4 fallback) {
  return index < d.colors.size() ? d.colors[index] : fallback;
}

std::shared_ptr<Texture> FromDescription(const TextureDescription& d, const std::string& assetPath) {
  // Bounds the memory a procedural pattern can ask for: 4096 x 4096 x 4 bytes is 64 MiB. An image
  // keeps its own size.
  const int size = std::clamp(d.size, 1, 4096);
  switch (d.pattern) {
    case TexturePattern::Image:
      if (d.image.empty()) throw ContentError(assetPath, "/image", "expected the path of a PNG or JPEG image");
      // Passes d.image as the asset path, so a decoding error names the picture and not the JSON
      // that refers to it.
      return DecodeFile(Assets::Resolve(d.image), d.image);
    case TexturePattern::Solid: return Texture::Solid(ColorAt(d, 0, glm::vec4(1.0f)));
    case TexturePattern::Checker:
      return Texture::Checker(size, d.cells, ColorAt(d, 0, glm::vec4(1.0f)), ColorAt(d, 1, glm::vec4(0, 0, 0, 1)));
    case TexturePattern::Noise:
      return Texture::Noise(size, d.scale, ColorAt(d, 0, glm::vec4(0, 0, 0, 1)), ColorAt(d, 1, glm::vec4(1.0f)),
                            d.seed);
  }
  // The reader refuses numbers outside the enum; this keeps the function total.
  throw ContentError(assetPath, "/pattern", "expected image, solid, checker or noise");
}

}  // namespace

// The strings are the keys used in the JSON files, so renaming one breaks existing descriptions.
void TextureDescription::Reflect(TypeBuilder<TextureDescription>& t) {
  t.Field("pattern", &TextureDescription::pattern)
      .Field("image", &TextureDescription::image)
      .Field("size", &TextureDescription::size)
      .Field("cells", &TextureDescription::cells)
      .Field("scale", &TextureDescription::scale)
      .Field("seed", &TextureDescription::seed)
      .Field("colors", &TextureDescription::colors)
      .Field("filter", &TextureDescription::filter)
      .Field("wrap", &TextureDescription::wrap)
      .Field("mipmaps", &TextureDescription::mipmaps);
}

std::shared_ptr<Asset> LoadTextureAsset(const std::filesystem::path& file, const std::string& assetPath) {
  if (LowerExtension(file) != ".json") return DecodeFile(file, assetPath);
  std::ifstream in(file);
  if (!in) throw ContentError(assetPath, "", "expected a readable file");
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // line turns into a ContentError.
  const Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded()) throw ContentError(assetPath, "", "expected well-formed JSON");
  TextureDescription description;
  LoadContext ctx(assetPath);
  ReadFields(TypeRegistry::Get().Register<TextureDescription>(), &description, doc, ctx, "", {"name"});
  auto texture = FromDescription(description, assetPath);
  // Set after construction, so these replace whatever the factory chose: a checker whose
  // description leaves filter at its default is sampled linearly, although Checker itself picks
  // Nearest.
  texture->filter = description.filter;
  texture->wrap = description.wrap;
  texture->mipmaps = description.mipmaps;
  if (doc.contains("name") && doc["name"].is_string()) texture->name = doc["name"].get<std::string>();
  return texture;
}
