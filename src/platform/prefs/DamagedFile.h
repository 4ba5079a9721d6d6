#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// Renames a damaged store to "<file>.damaged-<YYYYMMDD-HHMMSS>" (local time; "-2", "-3"... when that
// name is taken), together with its log files, so nothing of it is lost. The new name, or nullopt
// when the file could not be moved.
std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& file);

}  // namespace platform
