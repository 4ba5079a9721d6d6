#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "game/content/WeaponsList.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SaveManager.h"

namespace {

const WeaponInfo& WeaponAt(const WeaponsList& list, int weapon) { return list.weapons[static_cast<size_t>(weapon)]; }

}  // namespace

void SaveManager::StartUpgradeLevel(const UpgradeTrack& track, const WeaponsList& list, int weapon) {
  const std::string key = WeaponProgressKey(track.levelPrefix, list, weapon);
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 1);
}

int SaveManager::UpgradeLevel(const UpgradeTrack& track, const WeaponsList& list, int weapon) const {
  return PlayerPrefs::GetInt(WeaponProgressKey(track.levelPrefix, list, weapon));
}

void SaveManager::RaiseUpgradeLevel(const UpgradeTrack& track, const WeaponsList& list, int weapon) {
  PlayerPrefs::SetInt(WeaponProgressKey(track.levelPrefix, list, weapon), UpgradeLevel(track, list, weapon) + 1);
}

// An upgrade at level L costs L times the base cost of the weapon's currency. The
// paying path leaves saving to the caller; the refusals save.
bool SaveManager::CanUpgrade(const UpgradeTrack& track, const WeaponsList& list, int weapon) {
  const WeaponInfo& info = WeaponAt(list, weapon);
  const int64_t level = UpgradeLevel(track, list, weapon);
  int32_t* balance = nullptr;
  int64_t price = 0;
  if (info.buyWith == WeaponBuyWith::Gold) {
    balance = &state.golds;
    price = info.weaponGoldUpgradeCost * level;
    if (*balance < price) {
      Log::Info("Not Enough gold to upgrade " + info.weaponName + std::string(track.logWord));
      Save();
      return false;
    }
  } else if (info.buyWith == WeaponBuyWith::Cash) {
    balance = &state.cash;
    price = info.weaponCashUpgradeCost * level;
    if (*balance < price) {
      Log::Info("Not Enough cash to upgrade " + info.weaponName + std::string(track.logWord));
      Save();
      return false;
    }
  } else {
    Save();
    return false;
  }
  *balance = static_cast<int32_t>(*balance - price);
  RaiseUpgradeLevel(track, list, weapon);
  return true;
}

namespace {

// Actual values start from the catalogue on first use; afterwards the stored value
// is the player's and catalogue edits no longer reach it.
int ActualInt(std::string_view prefix, const WeaponsList& list, int weapon, int catalogueStart) {
  const std::string key = WeaponProgressKey(prefix, list, weapon);
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, catalogueStart);
  return PlayerPrefs::GetInt(key);
}

void SetActualInt(std::string_view prefix, const WeaponsList& list, int weapon, int catalogueStart, int value) {
  const std::string key = WeaponProgressKey(prefix, list, weapon);
  PlayerPrefs::SetInt(key, PlayerPrefs::HasKey(key) ? value : catalogueStart);
}

float ActualFloat(std::string_view prefix, const WeaponsList& list, int weapon, float catalogueStart) {
  const std::string key = WeaponProgressKey(prefix, list, weapon);
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetFloat(key, catalogueStart);
  return PlayerPrefs::GetFloat(key);
}

void SetActualFloat(std::string_view prefix, const WeaponsList& list, int weapon, float catalogueStart, float value) {
  const std::string key = WeaponProgressKey(prefix, list, weapon);
  PlayerPrefs::SetFloat(key, PlayerPrefs::HasKey(key) ? value : catalogueStart);
}

}  // namespace

void SaveManager::SetPowerStartUpgradeLevel(const WeaponsList& weapon, int currentWeapon) {
  StartUpgradeLevel(kPowerTrack, weapon, currentWeapon);
}
int SaveManager::GetPowerUpgradeLevel(const WeaponsList& weapon, int currentWeapon) const {
  return UpgradeLevel(kPowerTrack, weapon, currentWeapon);
}
void SaveManager::SetPowerUpgradeLevel(const WeaponsList& weapon, int currentWeapon) {
  RaiseUpgradeLevel(kPowerTrack, weapon, currentWeapon);
}
bool SaveManager::CanUpgradePower(const WeaponsList& weapon, int currentWeapon) {
  return CanUpgrade(kPowerTrack, weapon, currentWeapon);
}
int SaveManager::GetWeaponPowerActualValue(const WeaponsList& weapon, int currentWeapon) {
  return ActualInt(POWER, weapon, currentWeapon, WeaponAt(weapon, currentWeapon).currentPower);
}
void SaveManager::SetWeaponPowerActualValue(const WeaponsList& weapon, int currentWeapon, int weaponActualValue) {
  SetActualInt(POWER, weapon, currentWeapon, WeaponAt(weapon, currentWeapon).currentPower, weaponActualValue);
}

void SaveManager::SetZoomStartUpgradeLevel(const WeaponsList& weapon, int currentWeapon) {
  StartUpgradeLevel(kZoomTrack, weapon, currentWeapon);
}
int SaveManager::GetZoomUpgradeLevel(const WeaponsList& weapon, int currentWeapon) const {
  return UpgradeLevel(kZoomTrack, weapon, currentWeapon);
}
void SaveManager::SetZoomUpgradeLevel(const WeaponsList& weapon, int currentWeapon) {
  RaiseUpgradeLevel(kZoomTrack, weapon, currentWeapon);
}
bool SaveManager::CanUpgradeZoom(const WeaponsList& weapon, int currentWeapon) {
  return CanUpgrade(kZoomTrack, weapon, currentWeapon);
}
float SaveManager::GetWeaponZoomActualValue(const WeaponsList& weapon, int currentWeapon) {
  return ActualFloat(ZOOM, weapon, currentWeapon, WeaponAt(weapon, currentWeapon).currentZoom);
}
// The record keeps the last stored zoom of each slot for the mission's scope.
void SaveManager::SetWeaponZoomActualValue(const WeaponsList& weapon, int currentWeapon, float weaponActualValue) {
  SetActualFloat(ZOOM, weapon, currentWeapon, WeaponAt(weapon, currentWeapon).currentZoom, weaponActualValue);
  if (weapon.weaponType == WeaponType::Primary) {
    state.sniperActualZoom = GetWeaponZoomActualValue(weapon, currentWeapon);
  } else if (weapon.weaponType == WeaponType::Secondary) {
    state.rifleActualZoom = GetWeaponZoomActualValue(weapon, currentWeapon);
  }
  Save();
}

void SaveManager::SetStabilityStartUpgradeLevel(const WeaponsList& weapon, int currentWeapon) {
  StartUpgradeLevel(kStabilityTrack, weapon, currentWeapon);
}
int SaveManager::GetStabilityUpgradeLevel(const WeaponsList& weapon, int currentWeapon) const {
  return UpgradeLevel(kStabilityTrack, weapon, currentWeapon);
}
void SaveManager::SetStabilityUpgradeLevel(const WeaponsList& weapon, int currentWeapon) {
  RaiseUpgradeLevel(kStabilityTrack, weapon, currentWeapon);
}
bool SaveManager::CanUpgradeStability(const WeaponsList& weapon, int currentWeapon) {
  return CanUpgrade(kStabilityTrack, weapon, currentWeapon);
}
int SaveManager::GetWeaponStabilityActualValue(const WeaponsList& weapon, int currentWeapon) {
  return ActualInt(STABILITY, weapon, currentWeapon, WeaponAt(weapon, currentWeapon).currentStability);
}
void SaveManager::SetWeaponStabilityActualValue(const WeaponsList& weapon, int currentWeapon, int weaponActualValue) {
  SetActualInt(STABILITY, weapon, currentWeapon, WeaponAt(weapon, currentWeapon).currentStability, weaponActualValue);
}

void SaveManager::SetCapacityStartUpgradeLevel(const WeaponsList& weapon, int currentWeapon) {
  StartUpgradeLevel(kCapacityTrack, weapon, currentWeapon);
}
int SaveManager::GetCapacityUpgradeLevel(const WeaponsList& weapon, int currentWeapon) const {
  return UpgradeLevel(kCapacityTrack, weapon, currentWeapon);
}
void SaveManager::SetCapacityUpgradeLevel(const WeaponsList& weapon, int currentWeapon) {
  RaiseUpgradeLevel(kCapacityTrack, weapon, currentWeapon);
}
bool SaveManager::CanUpgradeCapacity(const WeaponsList& weapon, int currentWeapon) {
  return CanUpgrade(kCapacityTrack, weapon, currentWeapon);
}
int SaveManager::GetWeaponCapacityActualValue(const WeaponsList& weapon, int currentWeapon) {
  return ActualInt(CAPACITY, weapon, currentWeapon, WeaponAt(weapon, currentWeapon).currentCapcity);
}
void SaveManager::SetWeaponCapacityActualValue(const WeaponsList& weapon, int currentWeapon, int weaponActualValue) {
  SetActualInt(CAPACITY, weapon, currentWeapon, WeaponAt(weapon, currentWeapon).currentCapcity, weaponActualValue);
}
