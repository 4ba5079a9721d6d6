/*
 * Looks after the player record's place in the preference store. WipeOnFirstRun settles the marker
 * and may clear every key, so it has to run before a Read whose result is to be kept. Read turns
 * the stored text into a record with a problem or warnings beside it, and Write puts the XML text
 * back under the same key. Values go through ProgressStore, while listing keys and copying the
 * file use the engine's store directly.
 */
#include "game/core/PlayerRecordStore.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/Helper.h"
#include "game/core/Prefs.h"
#include "game/core/ProgressStore.h"
#include "game/core/RecordCheck.h"
#include "platform/prefs/AsideName.h"

namespace {

platform::PreferenceStore& Store() { return Engine::Current().prefs(); }

// The marker as the wipe reads it: a value of another kind counts as 0.
int32_t FirstRunMark() { return ProgressStore::ReadInt(Prefs::FirstGameRun); }

// Keeps a copy of a file store before it is wiped; true when the wipe may go ahead.
bool CopyAsideBeforeWipe() {
  platform::PreferenceStore& store = Store();
  // A store without a file has nothing to copy, and one holding only the marker loses nothing, so
  // both may be wiped without a copy.
  if (store.file().empty() || !PlayerRecordStore::HoldsOtherKeys()) return true;
  const std::filesystem::path copy = platform::FreeAsideName(store.file(), "before-first-run-wipe");
  if (!store.CopyTo(copy)) {
    Log::Error(
        "The preference store has no first-run mark but holds progress; it was not wiped because it could "
        "not be copied aside first (" +
        store.lastError() + ")");
    return false;
  }
  Log::Info("The preference store had no first-run mark; before the first-run wipe it was copied to " + copy.string());
  return true;
}

}  // namespace

bool PlayerRecordStore::FirstRunWipeDue() {
  const std::optional<platform::StoredValue> mark = ProgressStore::ReadValue(Prefs::FirstGameRun);
  // Agrees with WipeOnFirstRun, where ReadInt turns a marker of another kind into 0.
  const int32_t* number = mark ? std::get_if<int32_t>(&*mark) : nullptr;
  return !number || *number <= 0;
}

bool PlayerRecordStore::HoldsOtherKeys() {
  for (const std::string& key : Store().Keys()) {
    if (key != Prefs::FirstGameRun) return true;
  }
  return false;
}

void PlayerRecordStore::WipeOnFirstRun() {
  if (!ProgressStore::ReadValue(Prefs::FirstGameRun)) ProgressStore::WriteInt(Prefs::FirstGameRun, 0);
  if (FirstRunMark() > 0 || !CopyAsideBeforeWipe()) return;
  // The 1 is written after the deletion, which would otherwise remove it too. When the deletion
  // fails the 1 is not written, so a later call tries again.
  if (ProgressStore::DeleteAll()) ProgressStore::WriteInt(Prefs::FirstGameRun, 1);
}

PlayerRecordStore::Stored PlayerRecordStore::Read() {
  Stored stored;
  const std::optional<platform::StoredValue> value = ProgressStore::ReadValue(kSaveKey);
  if (!value) return stored;
  // Set before the text is judged, so that callers can tell an unreadable record from none at all.
  stored.present = true;
  stored.rawText = platform::ValueText(*value);
  if (!std::holds_alternative<std::string>(*value)) {
    stored.problem = "it holds " + std::string(platform::KindName(*value)) + ", not text";
    Log::Error("Preference \"save\" holds " + std::string(platform::KindName(*value)) + ", not text");
    return stored;
  }
  stored.record = Helper::Deserialize<SaveState>(stored.rawText, &stored.problem, &stored.warnings);
  // Deserialize reports a null root with no problem text, so the reason is filled in here.
  if (!stored.record && stored.problem.empty()) stored.problem = "it holds a null record";
  // Odd values only add warnings; the record is still returned.
  if (stored.record) {
    for (std::string& line : ImpossibleValues(*stored.record)) stored.warnings.push_back(std::move(line));
  }
  return stored;
}

bool PlayerRecordStore::Write(const SaveState& record) {
  return ProgressStore::WriteString(kSaveKey, Helper::Serialize(record));
}
