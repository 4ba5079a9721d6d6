/*
 * Writes copies of record texts into the data folder and clears up after interrupted ones.
 * KeepRecordTextAside first looks for a file with the same label and text, and only when there is
 * none does it pick a free time-stamped name and write. RemoveStaleRecordTemporaries goes by name
 * and age, and knows the temporaries by the label prefixes in IsCopyTemporary, so a new label has
 * to be added there to be cleaned up.
 */
#include "game/core/RecordAside.h"

#include <chrono>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/files/Files.h"
#include "platform/prefs/AsideName.h"

namespace {

constexpr std::string_view kExtension = ".xml";
constexpr std::string_view kTemporaryMark = ".xml.tmp-";
// A copy is written in well under a second; a temporary this old belongs to a program that died.
constexpr auto kStaleAfter = std::chrono::minutes{1};

// Our own copies' temporaries, "<label>-<time>.xml.tmp-XXXXXX".
bool IsCopyTemporary(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  return (name.starts_with("save-backup-") || name.starts_with("save-unreadable-")) &&
         name.find(kTemporaryMark) != std::string::npos;
}

bool IsCopyOfLabel(const std::filesystem::path& file, std::string_view label) {
  const std::string name = file.filename().string();
  // The ending must be the plain extension, which keeps temporaries out: their names go on after
  // ".xml", so a half-written file is not taken for a copy.
  return name.starts_with(std::string(label) + "-") && name.ends_with(kExtension);
}

std::optional<std::filesystem::path> ExistingCopy(const std::filesystem::path& folder, std::string_view label,
                                                  std::string_view text) {
  std::error_code error;
  // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error) || !IsCopyOfLabel(entry.path(), label)) continue;
    // A file that cannot be read yields no text and so does not compare equal.
    if (platform::files::ReadText(entry.path()) == text) return entry.path();
  }
  return std::nullopt;
}

std::filesystem::path FreeName(const std::filesystem::path& folder, std::string_view label) {
  const std::string base = std::string(label) + "-" + platform::AsideTimeStamp();
  std::filesystem::path candidate = folder / (base + std::string(kExtension));
  // Copies made within the same second share a time stamp, so the number tells them apart; the
  // bare name counts as the first, hence the start at 2.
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

void RemoveStaleRecordTemporaries() {
  std::error_code error;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (const auto& entry : std::filesystem::directory_iterator(Engine::Current().dataFolder(), error)) {
    if (!entry.is_regular_file(error) || !IsCopyTemporary(entry.path())) continue;
    const auto written = entry.last_write_time(error);
    // A file whose time cannot be read is left alone, since its age is unknown. One aged 59
    // seconds stays and one aged 60 goes; a time in the future gives a negative age and stays too.
    if (error || now - written < kStaleAfter) continue;
    if (platform::files::Remove(entry.path())) Log::Info("Removed a left-over temporary file " + entry.path().string());
  }
}
