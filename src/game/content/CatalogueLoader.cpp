/*
 * Turns a catalogue's JSON file into an asset, checking readability, syntax, shape and type in
 * turn so that each failure gets its own message, before any field is read.
 */
#include "game/content/CatalogueLoader.h"

#include <fstream>

#include "engine/core/ContentError.h"

std::shared_ptr<Asset> LoadCatalogue(const TypeInfo& type, const std::filesystem::path& file,
                                     const std::string& assetPath) {
  std::ifstream in(file);
  if (!in) throw ContentError(assetPath, "", "expected a readable file");
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded()) throw ContentError(assetPath, "", "expected well-formed JSON");
  if (!doc.is_object()) throw ContentError(assetPath, "", "expected an object of " + type.name);
  if (doc.contains("type") && doc["type"] != type.name) {
    throw ContentError(assetPath, "/type", "expected \"" + type.name + "\", found " + doc["type"].dump());
  }
  // Checked here because doc.value below would throw the JSON library's own error, without the
  // asset path, for a name that is not a string.
  if (doc.contains("name") && !doc["name"].is_string()) throw ContentError(assetPath, "/name", "expected a text");
  std::shared_ptr<Asset> asset = type.createAsset();
  LoadContext ctx(assetPath);
  ReadFields(type, asset.get(), doc, ctx, "", {"name", "type"});
  // Without a name, "Weapons.json" gives "Weapons".
  asset->name = doc.value("name", file.stem().string());
  return asset;
}
