/*
 * Wraps the engine's memory store and puts a switch in front of the calls that change it. While
 * failWrites is set, such a call records an error text and returns false before the inner store is
 * reached, so earlier values stay readable. Reads, key listing and CopyTo pass straight through
 * whatever the switch says.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/prefs/PreferenceStore.h"

// A memory store whose writes can be made to fail, as a full disk or a locked file would.
class FailingStore final : public platform::PreferenceStore {
 public:
  bool failWrites = false;

  bool HasKey(std::string_view key) override { return inner->HasKey(key); }
  int32_t GetInt(std::string_view key, int32_t fallback) override { return inner->GetInt(key, fallback); }
  float GetFloat(std::string_view key, float fallback) override { return inner->GetFloat(key, fallback); }
  std::string GetString(std::string_view key, std::string_view fallback) override {
    return inner->GetString(key, fallback);
  }
  std::optional<platform::StoredValue> GetValue(std::string_view key) override { return inner->GetValue(key); }
  // Failed() must come first: the short circuit is what keeps the inner store unchanged.
  bool SetInt(std::string_view key, int32_t value) override { return !Failed() && inner->SetInt(key, value); }
  bool SetFloat(std::string_view key, float value) override { return !Failed() && inner->SetFloat(key, value); }
  bool SetString(std::string_view key, std::string_view value) override {
    return !Failed() && inner->SetString(key, value);
  }
  bool DeleteKey(std::string_view key) override { return !Failed() && inner->DeleteKey(key); }
  bool DeleteAll() override { return !Failed() && inner->DeleteAll(); }
  std::vector<std::string> Keys() override { return inner->Keys(); }
  const std::string& lastError() const override { return error; }
  std::filesystem::path file() const override { return {}; }
  bool CopyTo(const std::filesystem::path& target) override { return inner->CopyTo(target); }

 private:
  bool Failed() {
    // The text is left in place when failWrites is cleared, so lastError() tells of the last
    // refused write, not whether the latest one worked.
    if (failWrites) error = "database or disk is full";
    return failWrites;
  }

  std::unique_ptr<platform::PreferenceStore> inner = platform::MakeMemoryPreferenceStore();
  std::string error;
};
