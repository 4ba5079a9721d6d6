#include "platform/files/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

constexpr const char* kFolderName = "duskridge";

std::mutex folderMutex;
std::filesystem::path overrideFolder;

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  std::error_code error;
  return std::filesystem::current_path(error);
}

std::filesystem::path DefaultFolder() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome == '/') {
    return std::filesystem::path{dataHome} / kFolderName;
  }
  return HomeFolder() / ".local" / "share" / kFolderName;
}

}  // namespace

std::filesystem::path DataFolder::Path() {
  std::filesystem::path folder;
  {
    std::lock_guard lock{folderMutex};
    folder = overrideFolder.empty() ? DefaultFolder() : overrideFolder;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return folder;
}

void DataFolder::SetOverride(std::filesystem::path folder) {
  std::lock_guard lock{folderMutex};
  overrideFolder = std::move(folder);
}

}  // namespace platform
