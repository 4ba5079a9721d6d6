/*
 * Builds names for files set aside by appending a label and the local time to the whole file name,
 * then a counter for as long as the name is taken.
 */
#include "platform/prefs/AsideName.h"

#include <cstdio>

#include "platform/clock/WallClock.h"
#include "platform/files/Files.h"

namespace platform {
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  // += adds to the path's text as it stands, where /= would start a new path component.
  std::filesystem::path named = file;
  named += suffix;
  return named;
}

std::string AsideTimeStamp() {
  const LocalDateTime now = DateTimeFromTicks(WallClock::NowTicks());
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02u%02u-%02u%02u%02u", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  return stamp;
}

std::filesystem::path FreeAsideName(const std::filesystem::path& file, std::string_view label) {
  const std::filesystem::path base = WithSuffix(file, "." + std::string(label) + "-" + AsideTimeStamp());
  std::filesystem::path candidate = base;
  // Each try extends base, not the last candidate, so a third try ends in "-3" and not in "-2-3".
  for (int attempt = 2; files::Exists(candidate); ++attempt)
    candidate = WithSuffix(base, "-" + std::to_string(attempt));
  return candidate;
}

}  // namespace platform
