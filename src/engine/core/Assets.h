#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Asset.h"

// Content files under the current engine's assets folder, loaded once per type
// and path into that engine's cache. Reflected record assets (catalogues) load
// from JSON by their fields; other kinds (prefabs, clips, textures) register a
// loader, once for the process. Loads may run on the scene-loading worker. A bad
// file throws ContentError naming file and path.
class Assets {
 public:
  using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, const std::string& assetPath)>;

  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();
  // The file of an assets-relative path; refuses absolute paths and ".." escapes.
  static std::filesystem::path Resolve(const std::string& assetPath);

  static void RegisterLoader(std::type_index type, Loader loader);
  static std::shared_ptr<Asset> Load(std::type_index type, const std::string& assetPath);
  template <class T>
  static std::shared_ptr<T> Load(const std::string& assetPath) {
    return std::static_pointer_cast<T>(Load(std::type_index(typeid(T)), assetPath));
  }
  static void ClearCache();
};
