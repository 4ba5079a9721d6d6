#include "game/core/RecordAside.h"

#include <cstdio>
#include <string>

#include "platform/clock/WallClock.h"
#include "engine/core/Engine.h"
#include "platform/files/Files.h"

namespace {

constexpr std::string_view kExtension = ".xml";

std::string TimeStamp() {
  const platform::LocalDateTime now = platform::DateTimeFromTicks(platform::WallClock::NowTicks());
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02u%02u-%02u%02u%02u", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  return stamp;
}

bool IsCopyOfLabel(const std::filesystem::path& file, std::string_view label) {
  const std::string name = file.filename().string();
  return name.starts_with(std::string(label) + "-") && name.ends_with(kExtension);
}

std::optional<std::filesystem::path> ExistingCopy(const std::filesystem::path& folder, std::string_view label,
                                                  std::string_view text) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error) || !IsCopyOfLabel(entry.path(), label)) continue;
    if (platform::files::ReadText(entry.path()) == text) return entry.path();
  }
  return std::nullopt;
}

std::filesystem::path FreeName(const std::filesystem::path& folder, std::string_view label) {
  const std::string base = std::string(label) + "-" + TimeStamp();
  std::filesystem::path candidate = folder / (base + std::string(kExtension));
  for (int attempt = 2; platform::files::Exists(candidate); ++attempt) {
    candidate = folder / (base + "-" + std::to_string(attempt) + std::string(kExtension));
  }
  return candidate;
}

}  // namespace

std::optional<std::filesystem::path> KeepRecordTextAside(std::string_view label, std::string_view text) {
  const std::filesystem::path folder = Engine::Current().dataFolder();
  if (auto existing = ExistingCopy(folder, label, text)) return existing;
  std::filesystem::path file = FreeName(folder, label);
  if (!platform::files::WriteTextAtomic(file, text)) return std::nullopt;
  return file;
}
