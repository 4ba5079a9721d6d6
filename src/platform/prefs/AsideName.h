#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// `file` with `suffix` appended to its name ("prefs.db" + "-wal").
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix);

// The local time as "YYYYMMDD-HHMMSS", the stamp in the names of files kept aside.
std::string AsideTimeStamp();

// A name that is free now for keeping `file` aside: "<file>.<label>-<YYYYMMDD-HHMMSS>", with "-2",
// "-3"... when that name is taken.
std::filesystem::path FreeAsideName(const std::filesystem::path& file, std::string_view label);

}  // namespace platform
