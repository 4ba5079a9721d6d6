#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The game's on-device key-value store of 32-bit integers, 32-bit floats and texts.
// A key holds one value of one kind: setting it with another kind replaces the value, and a getter of
// another kind returns its fallback. Floats come back bit for bit (NaN payloads, -0, infinities).
// Every write is committed when the call returns. One store object is used from one thread.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual bool HasKey(std::string_view key) = 0;
  virtual int32_t GetInt(std::string_view key, int32_t fallback = 0) = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual std::vector<std::string> Keys() = 0;  // sorted by byte value
};

std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore();

// Opens (creating if needed) the store file. A file that is not a readable store is renamed aside to
// "<file>.damaged-<YYYYMMDD-HHMMSS>" (never deleted) and replaced by a fresh store; `problem` then
// receives a one-line text naming both files. A file that cannot be opened at all (no permission,
// locked for too long) is left untouched: the game then runs on an in-memory store for the session
// and `problem` says so. With no `problem` given, the text goes to stderr.
std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::filesystem::path& file,
                                                           std::string* problem = nullptr);

}  // namespace platform
