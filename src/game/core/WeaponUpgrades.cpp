/*
 * Keeps two keyed values for each weapon and track: the upgrade level and the actual value the
 * player has reached. The public methods for power, zoom, stability and capacity are thin forwards
 * to shared helpers, which take the track or the prefix and catalogue field. Paying for an upgrade
 * raises only the level; the caller sets the new actual value separately. Balances live in the
 * player record, so they reach the store only through Save(), while levels and actual values are
 * written through ProgressStore directly.
 */
#include "engine/core/Log.h"
#include "game/content/WeaponsList.h"
#include "game/core/CatalogueEntry.h"
#include "game/core/PriceRules.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/core/SaveManager.h"

void SaveManager::StartUpgradeLevel(const UpgradeTrack& track, const WeaponsList& list, int weapon) {
  // An existing level is left alone, so calling this again for an upgraded weapon does not send it
  // back to 1.
  const std::string key = WeaponProgressKey(track.levelPrefix, list, weapon);
  if (!ProgressStore::ReadValue(key)) ProgressStore::WriteInt(key, 1);
}

int SaveManager::UpgradeLevel(const UpgradeTrack& track, const WeaponsList& list, int weapon) const {
  return ProgressStore::ReadInt(WeaponProgressKey(track.levelPrefix, list, weapon));
}

void SaveManager::RaiseUpgradeLevel(const UpgradeTrack& track, const WeaponsList& list, int weapon) {
  // Widened before adding one, since the addition in 32 bits would overflow at 2147483647.
  const int64_t raised = int64_t{UpgradeLevel(track, list, weapon)} + 1;
  ProgressStore::WriteInt(WeaponProgressKey(track.levelPrefix, list, weapon), static_cast<int32_t>(raised));
}

// The paying path leaves saving to the caller; the refusals save.
bool SaveManager::CanUpgrade(const UpgradeTrack& track, const WeaponsList& list, int weapon) {
  const WeaponInfo* info = CatalogueEntry(list.weapons, weapon, list.name);
  // An index outside the list leaves before the price rules run, and unlike a refusal it does not
  // save.
  if (!info) return false;
  const UpgradeDecision decision = DecideUpgrade(state, *info, UpgradeLevel(track, list, weapon), track.logWord);
  if (!decision.upgrade) {
    if (!decision.refusalLog.empty()) Log::Info(decision.refusalLog);
    Save();
    return false;
  }
  // The payment changes only the record in memory, whereas the raised level goes to ProgressStore
  // right away. A caller that gets true must therefore still call Save() to keep the two in step.
  ApplyPayment(state, decision.payment);
  RaiseUpgradeLevel(track, list, weapon);
  return true;
}

namespace {

// Actual values start from the catalogue on first use; afterwards the stored value
// is the player's and catalogue edits no longer reach it.
// A weapon index outside its list has no catalogue entry: its actual values read 0 and are not stored.
template <class Value, class Field>
Value Actual(std::string_view prefix, const WeaponsList& list, int weapon, Field field) {
  // The field argument is a pointer to a WeaponInfo member, which lets one body serve every track.
  // If the catalogue says 40 on the first read, 40 is stored and returned; after a catalogue edit
  // to 50 the read still gives 40.
  const WeaponInfo* info = CatalogueEntry(list.weapons, weapon, list.name);
  if (!info) return Value{};
  const std::string key = WeaponProgressKey(prefix, list, weapon);
  // Decided at compile time from Value, so a float goes through the float calls and is not cut to
  // an integer.
  if constexpr (std::is_same_v<Value, float>) {
    if (!ProgressStore::ReadValue(key)) ProgressStore::WriteFloat(key, info->*field);
    return ProgressStore::ReadFloat(key);
  } else {
    if (!ProgressStore::ReadValue(key)) ProgressStore::WriteInt(key, info->*field);
    return ProgressStore::ReadInt(key);
  }
}

template <class Value, class Field>
void SetActual(std::string_view prefix, const WeaponsList& list, int weapon, Field field, Value value) {
  const WeaponInfo* info = CatalogueEntry(list.weapons, weapon, list.name);
  if (!info) return;
  const std::string key = WeaponProgressKey(prefix, list, weapon);
  // The passed value counts only when the key already exists; otherwise the catalogue value is
  // stored in its place. With a catalogue value of 40 and no key, a call with 55 stores 40, and a
  // second call with 55 stores 55.
  const Value stored = ProgressStore::ReadValue(key) ? value : static_cast<Value>(info->*field);
  if constexpr (std::is_same_v<Value, float>) {
    ProgressStore::WriteFloat(key, stored);
  } else {
    ProgressStore::WriteInt(key, stored);
  }
}

}  // namespace

void SaveManager::SetPowerStartUpgradeLevel(const WeaponsList& weapon, int currentWeapon) {
  StartUpgradeLevel(kPowerTrack, weapon, currentWeapon);
}
int SaveManager::GetPowerUpgradeLevel(const WeaponsList& weapon, int currentWeapon) const {
  return UpgradeLevel(kPowerTrack, weapon, currentWeapon);
}
// Takes no level: each call adds one to the stored level, without a price or a catalogue check.
void SaveManager::SetPowerUpgradeLevel(const WeaponsList& weapon, int currentWeapon) {
  RaiseUpgradeLevel(kPowerTrack, weapon, currentWeapon);
}
bool SaveManager::CanUpgradePower(const WeaponsList& weapon, int currentWeapon) {
  return CanUpgrade(kPowerTrack, weapon, currentWeapon);
}
int SaveManager::GetWeaponPowerActualValue(const WeaponsList& weapon, int currentWeapon) {
  // The prefix differs from the track's level prefix, which keeps the actual value and the level
  // under separate keys.
  return Actual<int>(POWER, weapon, currentWeapon, &WeaponInfo::currentPower);
}
void SaveManager::SetWeaponPowerActualValue(const WeaponsList& weapon, int currentWeapon, int weaponActualValue) {
  SetActual<int>(POWER, weapon, currentWeapon, &WeaponInfo::currentPower, weaponActualValue);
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
// On success the level is raised but the zoom value stays as it was until SetWeaponZoomActualValue
// is called; the Save() there also stores a payment still waiting in the record.
bool SaveManager::CanUpgradeZoom(const WeaponsList& weapon, int currentWeapon) {
  return CanUpgrade(kZoomTrack, weapon, currentWeapon);
}
float SaveManager::GetWeaponZoomActualValue(const WeaponsList& weapon, int currentWeapon) {
  return Actual<float>(ZOOM, weapon, currentWeapon, &WeaponInfo::currentZoom);
}
// The record keeps the last stored zoom of each slot for the mission's scope.
void SaveManager::SetWeaponZoomActualValue(const WeaponsList& weapon, int currentWeapon, float weaponActualValue) {
  SetActual<float>(ZOOM, weapon, currentWeapon, &WeaponInfo::currentZoom, weaponActualValue);
  if (weapon.weaponType == WeaponType::Primary) {
    // Read back instead of copying the argument, because the helper may have stored the catalogue
    // value. For an index outside the list the read gives 0, and that 0 goes into the record.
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
  return Actual<int>(STABILITY, weapon, currentWeapon, &WeaponInfo::currentStability);
}
// Writes only the keyed value and, unlike the zoom setter, does not save the record, so a pending
// upgrade payment still needs its own Save().
void SaveManager::SetWeaponStabilityActualValue(const WeaponsList& weapon, int currentWeapon, int weaponActualValue) {
  SetActual<int>(STABILITY, weapon, currentWeapon, &WeaponInfo::currentStability, weaponActualValue);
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
// A refusal is not free of effects: it saves the record as it stands, including other unsaved
// changes to it.
bool SaveManager::CanUpgradeCapacity(const WeaponsList& weapon, int currentWeapon) {
  return CanUpgrade(kCapacityTrack, weapon, currentWeapon);
}
// Not const, as the first read of a weapon's capacity writes the catalogue value to the store.
int SaveManager::GetWeaponCapacityActualValue(const WeaponsList& weapon, int currentWeapon) {
  return Actual<int>(CAPACITY, weapon, currentWeapon, &WeaponInfo::currentCapcity);
}
void SaveManager::SetWeaponCapacityActualValue(const WeaponsList& weapon, int currentWeapon, int weaponActualValue) {
  SetActual<int>(CAPACITY, weapon, currentWeapon, &WeaponInfo::currentCapcity, weaponActualValue);
}
