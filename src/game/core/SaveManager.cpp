#include "game/core/SaveManager.h"

#include "engine/core/Log.h"
#include "game/core/ProgressStore.h"
#include "game/core/RecordAside.h"

void SaveManager::Reflect(TypeBuilder<SaveManager>& t) {
  t.Field("state", &SaveManager::state).Operation("Save", &SaveManager::Save).Operation("Reset", &SaveManager::Reset);
}

void SaveManager::Awake() {
  RemoveStaleRecordTemporaries();
  FirstGameRun();
  Load();
}

// A device never starts with leftovers: the very first run wipes the whole store.
void SaveManager::FirstGameRun() { PlayerRecordStore::WipeOnFirstRun(); }

void SaveManager::Load() {
  loadProblem_.clear();
  loadWarnings_.clear();
  unreadableTextKeptAt_.reset();
  PlayerRecordStore::Stored stored = PlayerRecordStore::Read();
  if (!stored.present) {
    state = SaveState{};
    Save();
    return;
  }
  loadWarnings_ = std::move(stored.warnings);
  for (const std::string& warning : loadWarnings_) Log::Warning("The stored player record: " + warning);
  if (stored.record) {
    state = *stored.record;
    return;
  }
  StartOnDefaultsAfterUnreadable(stored.rawText, stored.problem);
}

// The unreadable value stays in the store until the next Save(), and a copy of it is
// kept beside the store, so that nothing of it is lost.
void SaveManager::StartOnDefaultsAfterUnreadable(const std::string& storedText, const std::string& problem) {
  state = SaveState{};
  unreadableTextKeptAt_ = KeepRecordTextAside("save-unreadable", storedText);
  loadProblem_ = "The stored player record cannot be read (" + problem + "); starting on the default record";
  if (unreadableTextKeptAt_) {
    loadProblem_ += ", its text is kept in " + unreadableTextKeptAt_->string();
  } else {
    loadProblem_ += "; its text could not be copied aside and stays in the store until the next save";
  }
  Log::Error(loadProblem_);
}

void SaveManager::Save() { saved_ = PlayerRecordStore::Write(state); }

void SaveManager::Reset() { ProgressStore::DeleteAll(); }
