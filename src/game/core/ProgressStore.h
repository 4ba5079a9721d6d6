#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"

// The preference store as the player's progress uses it. Reads: a missing key reads as 0, and a key
// that holds another kind of value reads as 0 too, with a log line saying what it holds. Writes: a
// failed write tells the player once that progress cannot be saved (the game goes on) and returns
// false; the next write tries again.
class ProgressStore {
 public:
  static std::optional<platform::StoredValue> ReadValue(std::string_view key);
  static int32_t ReadInt(std::string_view key);
  static float ReadFloat(std::string_view key);
  static bool WriteInt(std::string_view key, int32_t value);
  static bool WriteFloat(std::string_view key, float value);
  static bool WriteString(std::string_view key, std::string_view value);
  static bool DeleteAll();
  // Why the last failed write failed.
  static const std::string& LastError();
};
