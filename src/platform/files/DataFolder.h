#pragma once

#include <filesystem>

namespace platform {

// The folder holding the player's progress, settings and cached downloads.
class DataFolder {
 public:
  // $XDG_DATA_HOME/duskridge, else $HOME/.local/share/duskridge.
  static std::filesystem::path Default();
  // `folder`, created when it does not exist yet.
  static std::filesystem::path Ensure(const std::filesystem::path& folder);
};

}  // namespace platform
