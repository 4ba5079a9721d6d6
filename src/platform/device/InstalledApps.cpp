/*
 * Looks a package id up in the data folder's text list, reading the file anew on each call so that
 * edits count at once.
 */
#include "platform/device/InstalledApps.h"

#include <sstream>

#include "platform/device/PackageId.h"
#include "platform/files/Files.h"

namespace platform::device {

bool IsAppInstalled(const std::filesystem::path& dataFolder, std::string_view packageId) {
  if (!IsValidPackageId(packageId)) return false;
  const auto text = files::ReadText(dataFolder / kInstalledAppsFile);
  if (!text) return false;
  std::istringstream lines{*text};
  std::string line;
  while (std::getline(lines, line)) {
    // getline leaves the '\r' of a CRLF line end, which would defeat the exact comparison.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == packageId) return true;
  }
  return false;
}

}  // namespace platform::device
