#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// A value as the store holds it, whatever its kind.
using StoredValue = std::variant<int32_t, float, std::string>;

// "an integer", "a float" or "text", for messages about a value of an unexpected kind.
std::string_view KindName(const StoredValue& value);
// The value as text: decimal digits, the shortest float that reads back the same, or the text itself.
std::string ValueText(const StoredValue& value);

// The game's on-device key-value store of 32-bit integers, 32-bit floats and texts.
// A key holds one value of one kind: setting it with another kind replaces the value, and a typed
// getter of another kind returns its fallback (GetValue shows what is really there). Floats come back
// bit for bit (NaN payloads, -0, infinities). Every write is committed when it returns true; a write
// that returns false changed nothing and `lastError()` says why. One store object is used from one
// thread.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual bool HasKey(std::string_view key) = 0;
  virtual int32_t GetInt(std::string_view key, int32_t fallback = 0) = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) = 0;
  virtual std::optional<StoredValue> GetValue(std::string_view key) = 0;
  virtual bool SetInt(std::string_view key, int32_t value) = 0;
  virtual bool SetFloat(std::string_view key, float value) = 0;
  virtual bool SetString(std::string_view key, std::string_view value) = 0;
  virtual bool DeleteKey(std::string_view key) = 0;
  virtual bool DeleteAll() = 0;
  virtual std::vector<std::string> Keys() = 0;  // sorted by byte value

  // Why the last write that returned false did not commit.
  virtual const std::string& lastError() const = 0;
  // The file the store lives in; empty for a store that lives only in memory.
  virtual std::filesystem::path file() const = 0;
  // Writes a consistent copy of the whole store, committed writes included, to `target` (which must
  // not exist yet). False when it cannot (a store that lives only in memory has no file to copy);
  // `lastError()` then says why.
  virtual bool CopyTo(const std::filesystem::path& target) = 0;
};

std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore();

// Opens (creating if needed) the store file. A file that is not a readable store is renamed aside to
// "<file>.damaged-<YYYYMMDD-HHMMSS>" (never deleted) and replaced by a fresh store; `problem` then
// receives a one-line text naming both files. A file that cannot be used at all (no permission,
// read-only, a folder in its place or in its log's place, locked for too long) is left untouched:
// the result is null and `problem` says why. With no `problem` given, the text goes to stderr.
std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::filesystem::path& file,
                                                           std::string* problem = nullptr);

}  // namespace platform
