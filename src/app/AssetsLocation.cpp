/*
 * Settles which folder the game's content is read from. A folder named by flag or environment is
 * final: if it doesn't qualify, its error is returned and no search follows. Otherwise the
 * candidates are tried in order and the first one holding the build list wins.
 */
#include "app/AssetsLocation.h"

#include <cstdlib>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kBuildList = "build.json";

bool IsAssetsFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / kBuildList, ec);
}

AssetsLocation Named(const fs::path& folder, const std::string& source) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return {{}, source + " \"" + folder.string() + "\" is not a folder"};
  if (!IsAssetsFolder(folder)) {
    return {{}, source + " \"" + folder.string() + "\" is not a content folder (it has no " + kBuildList + ")"};
  }
  return {fs::absolute(folder, ec), ""};
}

std::vector<fs::path> FoldersToSearch(const fs::path& programFile) {
  std::vector<fs::path> folders;
  const fs::path programFolder = programFile.parent_path();
  folders.push_back(programFolder / "assets");
  folders.push_back(programFolder / DR_INSTALLED_ASSETS);
  std::error_code ec;
  // Climbs from the working directory, so /a/b gives /a/b/assets, /a/assets and /assets.
  for (fs::path dir = fs::current_path(ec); !ec && !dir.empty(); dir = dir.parent_path()) {
    folders.push_back(dir / "assets");
    // The root is its own parent, so without this break the climb would never end.
    if (dir == dir.parent_path()) break;
  }
  return folders;
}

}  // namespace

AssetsLocation FindAssetsFolder(const std::string& requested, const fs::path& programFile) {
  if (!requested.empty()) return Named(requested, "--assets");
  // A variable that is set but empty counts as unset, and the search goes on.
  if (const char* env = std::getenv("DR_ASSETS"); env && *env) return Named(env, "DR_ASSETS");
  for (const fs::path& folder : FoldersToSearch(programFile)) {
    std::error_code ec;
    if (IsAssetsFolder(folder)) return {fs::weakly_canonical(folder, ec), ""};
  }
  return {{},
          "cannot find the game's content folder beside the program, in its installed data folder or "
          "above the working directory; name it with --assets DIR"};
}

fs::path ProgramFile(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // Where the link can't be read, argv[0] is resolved against the working directory instead.
  if (!ec && !self.empty()) return self;
  return fs::absolute(argv0 ? argv0 : "", ec);
}
