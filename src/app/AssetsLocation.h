#pragma once

#include <filesystem>
#include <string>

// Where the game's content folder is, so the program runs from any working directory.
// In order: `--assets DIR`; $DR_ASSETS; `assets` beside the program (the build tree links
// it there); the installed data folder `../share/duskridge/assets` from the program's
// folder; an `assets` folder in the working directory or above it. A folder counts when
// it holds the build list, build.json.
struct AssetsLocation {
  std::filesystem::path folder;
  std::string error;  // set when the requested folder is not a content folder, or none was found
};

AssetsLocation FindAssetsFolder(const std::string& requested, const std::filesystem::path& programFile);
// The running program's file (/proc/self/exe, else argv[0] made absolute).
std::filesystem::path ProgramFile(const char* argv0);
