/*
 * Finds, reads and caches content files for the current engine. Load asks the engine's cache
 * first; on a miss it resolves the path and runs the loader registered for the type, or failing
 * that fills a reflected asset from JSON. The loader table is shared by the process under its own
 * mutex, while the root and the cache come from the current engine.
 */
#include "engine/core/Assets.h"

#include <fstream>
#include <map>
#include <mutex>

#include "engine/core/AssetCache.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace {

// Loaders are registered with the types, once for the process, like reflection;
// process-wide on purpose, the same for every engine.
struct LoaderRegistry {
  std::mutex mutex;
  std::map<std::type_index, Assets::Loader> loaders;
};

LoaderRegistry& Loaders() {
  static LoaderRegistry registry;
  return registry;
}

// Empty when the type has no loader of its own.
Assets::Loader FindLoader(std::type_index type) {
  LoaderRegistry& registry = Loaders();
  std::lock_guard lock(registry.mutex);
  auto it = registry.loaders.find(type);
  // Returns a copy, so the mutex is free again while the loader runs; a loader that loads other
  // assets comes back through here.
  return it == registry.loaders.end() ? Assets::Loader() : it->second;
}

AssetCache& Cache() { return Engine::Current().assets(); }

// A reflected content asset read from its JSON file; "name" names the asset.
std::shared_ptr<Asset> LoadReflectedAsset(const TypeInfo& type, const std::filesystem::path& file,
                                          const std::string& assetPath) {
  std::ifstream in(file);
  if (!in) throw ContentError(assetPath, "", "expected a readable file");
  // With exceptions off, a syntax error yields a discarded value, which is then reported as a
  // ContentError naming the asset.
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded()) throw ContentError(assetPath, "", "expected well-formed JSON");
  std::shared_ptr<Asset> asset = type.createAsset();
  LoadContext ctx(assetPath);
  ReadFields(type, asset.get(), doc, ctx, "", {"name"});
  asset->name = doc.contains("name") && doc["name"].is_string() ? doc["name"].get<std::string>()
                                                                : std::filesystem::path(assetPath).stem().string();
  return asset;
}

std::shared_ptr<Asset> LoadFromFile(std::type_index type, const std::string& assetPath) {
  const std::filesystem::path file = Assets::Resolve(assetPath);
  std::shared_ptr<Asset> asset;
  // A registered loader wins over reflection. It must return an asset or throw, since the result
  // is used below without a null check.
  if (const Assets::Loader loader = FindLoader(type)) {
    asset = loader(file, assetPath);
  } else if (const TypeInfo* info = TypeRegistry::Get().Find(type); info && info->createAsset) {
    asset = LoadReflectedAsset(*info, file, assetPath);
  } else {
    throw ContentError(assetPath, "", "expected an asset type the engine can load");
  }
  asset->path = assetPath;
  if (asset->name.empty()) asset->name = std::filesystem::path(assetPath).stem().string();
  return asset;
}

}  // namespace

// Assets already cached stay cached under the new root until ClearCache.
void Assets::SetRoot(const std::filesystem::path& root) { Cache().SetRoot(root); }
const std::filesystem::path& Assets::Root() { return Cache().root(); }

std::filesystem::path Assets::Resolve(const std::string& assetPath) {
  // Normalising first leaves any escaping ".." at the front, so checking the first part is enough:
  // "a/../b" becomes "b", but "a/../../b" becomes "../b" and is refused.
  std::filesystem::path relative = std::filesystem::path(assetPath).lexically_normal();
  if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") {
    throw ContentError(assetPath, "", "expected a path inside the assets folder");
  }
  return Root() / relative;
}

void Assets::RegisterLoader(std::type_index type, Loader loader) {
  LoaderRegistry& registry = Loaders();
  std::lock_guard lock(registry.mutex);
  registry.loaders[type] = std::move(loader);
}

std::shared_ptr<Asset> Assets::Load(std::type_index type, const std::string& assetPath) {
  // The cache key is the path as given, so "a/b" and "a/./b" load separately. A load that throws
  // caches nothing, and the next call tries again.
  return Cache().GetOrLoad(type, assetPath, [&] { return LoadFromFile(type, assetPath); });
}

void Assets::ClearCache() { Cache().Clear(); }
