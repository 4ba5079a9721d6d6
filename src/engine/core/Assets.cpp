#include "engine/core/Assets.h"

#include <fstream>
#include <map>
#include <mutex>

#include "engine/core/ContentError.h"
#include "engine/core/Reflection.h"

namespace {

struct AssetCache {
  std::recursive_mutex mutex;
  std::filesystem::path root = "assets";
  std::map<std::type_index, Assets::Loader> loaders;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> loaded;
};

AssetCache& Cache() {
  static AssetCache cache;
  return cache;
}

// A reflected content asset read from its JSON file; "name" names the asset.
std::shared_ptr<Asset> LoadReflectedAsset(const TypeInfo& type, const std::filesystem::path& file,
                                          const std::string& assetPath) {
  std::ifstream in(file);
  if (!in) throw ContentError(assetPath, "", "expected a readable file");
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded()) throw ContentError(assetPath, "", "expected well-formed JSON");
  std::shared_ptr<Asset> asset = type.createAsset();
  LoadContext ctx(assetPath);
  ReadFields(type, asset.get(), doc, ctx, "", {"name"});
  asset->name = doc.contains("name") && doc["name"].is_string() ? doc["name"].get<std::string>()
                                                                 : std::filesystem::path(assetPath).stem().string();
  return asset;
}

}  // namespace

void Assets::SetRoot(const std::filesystem::path& root) {
  std::lock_guard lock(Cache().mutex);
  Cache().root = root;
}

const std::filesystem::path& Assets::Root() { return Cache().root; }

std::filesystem::path Assets::Resolve(const std::string& assetPath) {
  std::filesystem::path relative = std::filesystem::path(assetPath).lexically_normal();
  if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") {
    throw ContentError(assetPath, "", "expected a path inside the assets folder");
  }
  return Root() / relative;
}

void Assets::RegisterLoader(std::type_index type, Loader loader) {
  std::lock_guard lock(Cache().mutex);
  Cache().loaders[type] = std::move(loader);
}

std::shared_ptr<Asset> Assets::Load(std::type_index type, const std::string& assetPath) {
  AssetCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  auto key = std::make_pair(type, assetPath);
  if (auto it = cache.loaded.find(key); it != cache.loaded.end()) return it->second;
  const std::filesystem::path file = Resolve(assetPath);
  std::shared_ptr<Asset> asset;
  if (auto loader = cache.loaders.find(type); loader != cache.loaders.end()) {
    asset = loader->second(file, assetPath);
  } else if (const TypeInfo* info = TypeRegistry::Get().Find(type); info && info->createAsset) {
    asset = LoadReflectedAsset(*info, file, assetPath);
  } else {
    throw ContentError(assetPath, "", "expected an asset type the engine can load");
  }
  asset->path = assetPath;
  if (asset->name.empty()) asset->name = std::filesystem::path(assetPath).stem().string();
  cache.loaded[key] = asset;
  return asset;
}

void Assets::ClearCache() {
  std::lock_guard lock(Cache().mutex);
  Cache().loaded.clear();
}
