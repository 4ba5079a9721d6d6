/*
 * Keeps per-map progress in two places. Unlock flags are bits in the in-memory record, so they
 * last only if the record is saved afterwards, while the counters and the level reached go
 * straight to the preference store under a prefix-plus-map-number key. Each getter builds its key
 * from the same prefix as its setter, and a value that was never written reads as 0.
 */
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/core/RecordBits.h"
#include "game/core/SaveManager.h"

namespace {
constexpr std::string_view kLevelReached = "";
// These prefixes are part of stored keys, so changing one makes counters already written read as
// 0.
constexpr std::string_view kTrailCounter = "WeaponTrailLevel";
constexpr std::string_view kExtraCounter = "ExtraMissionSceneMap";
constexpr std::string_view kSuperZombieCounter = "SuperZombieScene";
}  // namespace

bool SaveManager::IsMapLocked(int index) const { return HasRecordBit(state.unlockedMap, index); }

// Changes memory only; map 33 would set the bit of map 1.
void SaveManager::UnlockMap(int index) { SetRecordBit(state.unlockedMap, index); }

void SaveManager::UnlockedMapLevel(int mapNumber, int level) {
  ProgressStore::WriteInt(MapProgressKey(kLevelReached, mapNumber), level);
}

int SaveManager::GetUnlockedMapCurrentLevel(int mapNumber) const {
  return ProgressStore::ReadInt(MapProgressKey(kLevelReached, mapNumber));
}

int SaveManager::GetTrailScene(int mapNumber) const {
  return ProgressStore::ReadInt(MapProgressKey(kTrailCounter, mapNumber));
}

void SaveManager::SetTrailScene(int mapNumber, int currentTrailSceneCounter) {
  ProgressStore::WriteInt(MapProgressKey(kTrailCounter, mapNumber), currentTrailSceneCounter);
}

int SaveManager::GetExtraScene(int mapNumber) const {
  return ProgressStore::ReadInt(MapProgressKey(kExtraCounter, mapNumber));
}

void SaveManager::SetExtraScene(int mapNumber, int currentExtraMissionCounter) {
  ProgressStore::WriteInt(MapProgressKey(kExtraCounter, mapNumber), currentExtraMissionCounter);
}

int SaveManager::GetSuperZombieScene(int mapNumber) const {
  return ProgressStore::ReadInt(MapProgressKey(kSuperZombieCounter, mapNumber));
}

void SaveManager::SetSuperZombieScene(int mapNumber, int currentSuperZombieCounter) {
  ProgressStore::WriteInt(MapProgressKey(kSuperZombieCounter, mapNumber), currentSuperZombieCounter);
}
