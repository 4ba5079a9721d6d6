#pragma once

#include <string_view>

// Preference keys shared across the game.
class Prefs {
 public:
  // Marker of the first-run wipe: absent or 0 until the first run has wiped the store, then 1.
  static constexpr std::string_view FirstGameRun = "FirstGameRun";
};
