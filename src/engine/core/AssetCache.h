#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/core/Asset.h"

// One engine's loaded content by type and assets-relative path, and the assets
// folder it reads from. Safe to use from the scene-loading worker.
class AssetCache {
 public:
  explicit AssetCache(std::filesystem::path root) : root_(std::move(root)) {}

  void SetRoot(std::filesystem::path root) {
    std::lock_guard lock(mutex_);
    root_ = std::move(root);
  }
  const std::filesystem::path& root() const { return root_; }

  // The cached asset, else what `load` returns, kept for the next call. The lock
  // is held while loading, so an asset that loads others (a prefab) loads once.
  template <class Load>
  std::shared_ptr<Asset> GetOrLoad(std::type_index type, const std::string& assetPath, Load&& load) {
    std::lock_guard lock(mutex_);
    auto key = std::make_pair(type, assetPath);
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    std::shared_ptr<Asset> asset = load();
    loaded_[std::move(key)] = asset;
    return asset;
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    loaded_.clear();
  }

 private:
  std::recursive_mutex mutex_;
  std::filesystem::path root_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> loaded_;
};
