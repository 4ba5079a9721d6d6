#include "engine/core/PlayerPrefs.h"
#include "game/core/ProgressKeys.h"
#include "game/core/RecordBits.h"
#include "game/core/SaveManager.h"

namespace {
constexpr std::string_view kLevelReached = "";
constexpr std::string_view kTrailCounter = "WeaponTrailLevel";
constexpr std::string_view kExtraCounter = "ExtraMissionSceneMap";
constexpr std::string_view kSuperZombieCounter = "SuperZombieScene";
}  // namespace

bool SaveManager::IsMapLocked(int index) const { return HasRecordBit(state.unlockedMap, index); }

void SaveManager::UnlockMap(int index) { SetRecordBit(state.unlockedMap, index); }

void SaveManager::UnlockedMapLevel(int mapNumber, int level) {
  PlayerPrefs::SetInt(MapProgressKey(kLevelReached, mapNumber), level);
}

int SaveManager::GetUnlockedMapCurrentLevel(int mapNumber) const {
  return PlayerPrefs::GetInt(MapProgressKey(kLevelReached, mapNumber));
}

int SaveManager::GetTrailScene(int mapNumber) const { return PlayerPrefs::GetInt(MapProgressKey(kTrailCounter, mapNumber)); }

void SaveManager::SetTrailScene(int mapNumber, int currentTrailSceneCounter) {
  PlayerPrefs::SetInt(MapProgressKey(kTrailCounter, mapNumber), currentTrailSceneCounter);
}

int SaveManager::GetExtraScene(int mapNumber) const { return PlayerPrefs::GetInt(MapProgressKey(kExtraCounter, mapNumber)); }

void SaveManager::SetExtraScene(int mapNumber, int currentExtraMissionCounter) {
  PlayerPrefs::SetInt(MapProgressKey(kExtraCounter, mapNumber), currentExtraMissionCounter);
}

int SaveManager::GetSuperZombieScene(int mapNumber) const {
  return PlayerPrefs::GetInt(MapProgressKey(kSuperZombieCounter, mapNumber));
}

void SaveManager::SetSuperZombieScene(int mapNumber, int currentSuperZombieCounter) {
  PlayerPrefs::SetInt(MapProgressKey(kSuperZombieCounter, mapNumber), currentSuperZombieCounter);
}
