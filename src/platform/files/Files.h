#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whole-file reads and crash-safe whole-file writes. Nothing here throws: failures come back as
// nullopt / false.
namespace platform::files {

std::optional<std::string> ReadText(const std::filesystem::path& file);
std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file);

// Writes a temporary file in the same folder, syncs it to the disk and renames it over `file`:
// after a crash the file holds either the old or the new content, never a mix.
bool WriteTextAtomic(const std::filesystem::path& file, std::string_view text);
bool WriteBytesAtomic(const std::filesystem::path& file, std::span<const uint8_t> bytes);

bool Exists(const std::filesystem::path& file);
// True when the file is gone afterwards (including when it never existed).
bool Remove(const std::filesystem::path& file);

// `folder / fileName` for a name that comes from outside (a downloaded descriptor, say); an empty
// path when the name is empty, ".", "..", or holds a path separator or a NUL, so it can never
// reach outside `folder`.
std::filesystem::path SafeChild(const std::filesystem::path& folder, std::string_view fileName);

}  // namespace platform::files
