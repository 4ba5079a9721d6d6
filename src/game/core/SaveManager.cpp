#include "game/core/SaveManager.h"

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "game/core/Helper.h"
#include "game/core/Prefs.h"
#include "game/core/RecordAside.h"

void SaveManager::Reflect(TypeBuilder<SaveManager>& t) {
  t.Field("state", &SaveManager::state).Operation("Save", &SaveManager::Save).Operation("Reset", &SaveManager::Reset);
}

void SaveManager::Awake() {
  FirstGameRun();
  Load();
}

// A device never starts with leftovers: the very first run wipes the whole store.
void SaveManager::FirstGameRun() {
  if (!PlayerPrefs::HasKey(Prefs::FirstGameRun)) PlayerPrefs::SetInt(Prefs::FirstGameRun, 0);
  if (PlayerPrefs::GetInt(Prefs::FirstGameRun) <= 0) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(Prefs::FirstGameRun, 1);
  }
}

void SaveManager::Load() {
  loadProblem_.clear();
  unreadableTextKeptAt_.reset();
  if (!PlayerPrefs::HasKey(SaveKey)) {
    state = SaveState{};
    Save();
    return;
  }
  const std::string stored = PlayerPrefs::GetString(SaveKey);
  std::string problem;
  if (std::optional<SaveState> loaded = Helper::Deserialize<SaveState>(stored, &problem)) {
    state = *loaded;
    return;
  }
  StartOnDefaultsAfterUnreadable(stored, problem.empty() ? "it holds a null record" : problem);
}

// The unreadable text stays in the store until the next Save(), and a copy of it is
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

void SaveManager::Save() { PlayerPrefs::SetString(SaveKey, Helper::Serialize(state)); }

void SaveManager::Reset() { PlayerPrefs::DeleteAll(); }
