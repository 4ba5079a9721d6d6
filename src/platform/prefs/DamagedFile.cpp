#include "platform/prefs/DamagedFile.h"

#include <cstdio>
#include <string>

#include "platform/clock/WallClock.h"
#include "platform/files/Files.h"

namespace platform {
namespace {

std::string TimeStamp() {
  const LocalDateTime now = DateTimeFromTicks(WallClock::NowTicks());
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02u%02u-%02u%02u%02u", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  return stamp;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path named = file;
  named += suffix;
  return named;
}

std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
  const std::filesystem::path base = WithSuffix(file, ".damaged-" + TimeStamp());
  std::filesystem::path candidate = base;
  for (int attempt = 2; files::Exists(candidate); ++attempt) candidate = WithSuffix(base, "-" + std::to_string(attempt));
  return candidate;
}

}  // namespace

std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& file) {
  const std::filesystem::path aside = FreeAsideName(file);
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (error) return std::nullopt;
  // The logs belong to the damaged content; the shared-memory index is rebuilt from them.
  for (const char* log : {"-wal", "-journal"}) {
    if (files::Exists(WithSuffix(file, log))) std::filesystem::rename(WithSuffix(file, log), WithSuffix(aside, log), error);
  }
  files::Remove(WithSuffix(file, "-shm"));
  return aside;
}

}  // namespace platform
