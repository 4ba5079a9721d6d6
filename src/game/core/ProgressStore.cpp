/*
 * Passes the player's progress to and from the preference store through two gates. Typed reads go
 * through ReadOfKind, which turns a missing or mismatched value into zero. Writes and the full
 * delete go through Checked, which hands the result back unchanged and keeps a shared flag of an
 * outstanding failure.
 */
#include "game/core/ProgressStore.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "game/core/UnsavedProgressNotice.h"

namespace {

platform::PreferenceStore& Store() { return Engine::Current().prefs(); }

// Set by a failed write until one succeeds, so that working writes skip the notice entirely.
bool failureOutstanding = false;

template <class Kind>
Kind ReadOfKind(std::string_view key, std::string_view wanted) {
  const std::optional<platform::StoredValue> value = ProgressStore::ReadValue(key);
  // Progress not made yet has no key, so this case gives zero without a log line; only a value of
  // the wrong kind is logged.
  if (!value) return Kind{};
  if (const Kind* held = std::get_if<Kind>(&*value)) return *held;
  Log::Error("Preference \"" + std::string(key) + "\" holds " + std::string(platform::KindName(*value)) + " (" +
             platform::ValueText(*value).substr(0, 40) + "), not " + std::string(wanted) + "; reading 0");
  return Kind{};
}

// Reports each failure but a recovery only once: two failed writes followed by two good ones give
// two ReportFailedWrite calls and one ReportSavedAgain. A successful delete also counts as a
// recovery.
bool Checked(bool written) {
  if (!written) {
    failureOutstanding = true;
    UnsavedProgressNotice::ReportFailedWrite(Store().lastError());
  } else if (failureOutstanding) {
    failureOutstanding = false;
    UnsavedProgressNotice::ReportSavedAgain();
  }
  return written;
}

}  // namespace

std::optional<platform::StoredValue> ProgressStore::ReadValue(std::string_view key) { return Store().GetValue(key); }
int32_t ProgressStore::ReadInt(std::string_view key) { return ReadOfKind<int32_t>(key, "an integer"); }
float ProgressStore::ReadFloat(std::string_view key) { return ReadOfKind<float>(key, "a float"); }
bool ProgressStore::WriteInt(std::string_view key, int32_t value) { return Checked(PlayerPrefs::SetInt(key, value)); }
bool ProgressStore::WriteFloat(std::string_view key, float value) { return Checked(PlayerPrefs::SetFloat(key, value)); }
bool ProgressStore::WriteString(std::string_view key, std::string_view value) {
  return Checked(PlayerPrefs::SetString(key, value));
}
bool ProgressStore::DeleteAll() { return Checked(PlayerPrefs::DeleteAll()); }
const std::string& ProgressStore::LastError() { return Store().lastError(); }
