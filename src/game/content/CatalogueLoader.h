#pragma once

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Reflection.h"

// Catalogue files carry a "type" naming their asset type ("WeaponsList",
// "MapsList", ...), so tools can tell what a file under catalogues/ holds
// without a table of file names. These loaders read a catalogue's fields like
// the engine's reflected-asset loader does, skipping "name" and "type", and
// refuse a file whose "type" names another type. A file without "type" still
// loads when asked for by its type.
std::shared_ptr<Asset> LoadCatalogue(const TypeInfo& type, const std::filesystem::path& file,
                                     const std::string& assetPath);

template <Reflected T>
void RegisterCatalogueLoader() {
  const TypeInfo& type = TypeRegistry::Get().Register<T>();
  Assets::RegisterLoader(typeid(T), [&type](const std::filesystem::path& file, const std::string& assetPath) {
    return LoadCatalogue(type, file, assetPath);
  });
}
