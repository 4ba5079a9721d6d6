/*
 * Registers the loader that parses a prefab file and keeps its JSON as the prefab's root. It has
 * to run before the first prefab is loaded.
 */
#include "engine/core/Prefab.h"

#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"

void RegisterPrefabLoader() {
  Assets::RegisterLoader(typeid(Prefab), [](const std::filesystem::path& file, const std::string& assetPath) {
    std::ifstream in(file);
    if (!in) throw ContentError(assetPath, "", "expected a readable prefab file");
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) throw ContentError(assetPath, "", "expected well-formed JSON");
    if (!doc.is_object()) throw ContentError(assetPath, "", "expected an entity object");
    auto prefab = std::make_shared<Prefab>();
    prefab->root = std::move(doc);
    // A root without a name takes the file's: "crate.json" gives "crate".
    prefab->name = prefab->root.value("name", file.stem().string());
    return std::shared_ptr<Asset>(prefab);
  });
}
