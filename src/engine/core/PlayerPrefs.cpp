/*
 * Forwards each preference call unchanged to the store of the current engine, so there must be a
 * current engine whenever one is made.
 */
#include "engine/core/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace {
// Looked up on each call and not kept, so that after a change of engine the calls reach the new
// engine's store.
platform::PreferenceStore& Store() { return Engine::Current().prefs(); }
}  // namespace

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t fallback) { return Store().GetInt(key, fallback); }
float PlayerPrefs::GetFloat(std::string_view key, float fallback) { return Store().GetFloat(key, fallback); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  return Store().GetString(key, fallback);
}
bool PlayerPrefs::SetInt(std::string_view key, int32_t value) { return Store().SetInt(key, value); }
bool PlayerPrefs::SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
bool PlayerPrefs::DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
bool PlayerPrefs::DeleteAll() { return Store().DeleteAll(); }
