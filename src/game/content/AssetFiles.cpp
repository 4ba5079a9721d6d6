/*
 * Walks a folder recursively and collects matching files as sorted paths relative to the assets
 * root, using error codes so that a missing folder gives an empty list.
 */
#include "game/content/AssetFiles.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Assets.h"

std::vector<std::string> AssetFilesUnder(const std::string& folder,
                                         std::initializer_list<std::string_view> extensions) {
  std::vector<std::string> files;
  std::error_code ec;
  const std::filesystem::path root = Assets::Root();
  for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string extension = it->path().extension().string();
    // The comparison is case-sensitive and includes the dot: "a.PNG" does not match ".png".
    if (it->is_regular_file(ec) && std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
      files.push_back(it->path().lexically_relative(root).generic_string());
    }
  }
  // Directory iteration has no specified order.
  std::sort(files.begin(), files.end());
  return files;
}
