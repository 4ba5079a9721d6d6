#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The device's preference store as game code speaks to it: 32-bit integers,
// floats and texts by key. Backed by the engine's store (SQLite in the game,
// memory in tests). A write is committed when it returns true; false means
// nothing changed, and the engine's store says why.
class PlayerPrefs {
 public:
  static bool HasKey(std::string_view key);
  static int32_t GetInt(std::string_view key, int32_t fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static bool SetInt(std::string_view key, int32_t value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
};
