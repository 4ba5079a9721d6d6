#pragma once

#include <filesystem>

namespace platform {

// The folder holding the player's progress, settings and cached downloads:
// $XDG_DATA_HOME/duskridge, else $HOME/.local/share/duskridge, unless overridden (`--data-dir`).
class DataFolder {
 public:
  // Creates the folder when it does not exist yet.
  static std::filesystem::path Path();
  // An empty path returns to the default location.
  static void SetOverride(std::filesystem::path folder);
};

}  // namespace platform
