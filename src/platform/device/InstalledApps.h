#pragma once

#include <filesystem>
#include <string_view>

namespace platform::device {

// On the desktop there is no package manager: the apps that count as installed are listed in
// the data folder's "installed-apps.txt", one package id a line (none when the file is absent).
// Lines that are not valid package ids are ignored.
inline constexpr std::string_view kInstalledAppsFile = "installed-apps.txt";

bool IsAppInstalled(const std::filesystem::path& dataFolder, std::string_view packageId);

}  // namespace platform::device
