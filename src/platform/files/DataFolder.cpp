/*
 * Works out where the player's data lives and creates that folder on request. Default only builds
 * a path; Ensure touches the disk.
 */
#include "platform/files/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {
namespace {

constexpr const char* kFolderName = "duskridge";

std::filesystem::path HomeFolder() {
  // An empty HOME counts as unset; the user database comes next and the working directory last.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  std::error_code error;
  return std::filesystem::current_path(error);
}

}  // namespace

std::filesystem::path DataFolder::Default() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome == '/') {
    return std::filesystem::path{dataHome} / kFolderName;
  }
  return HomeFolder() / ".local" / "share" / kFolderName;
}

std::filesystem::path DataFolder::Ensure(const std::filesystem::path& folder) {
  // The error code overload keeps a failed creation from throwing, and the path is returned either
  // way.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return folder;
}

}  // namespace platform
