#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/core/PlayerRecordStore.h"
#include "game/core/SaveState.h"
#include "game/core/Singleton.h"

class WeaponsList;
class SuppliesList;

// Owner of the player record and of every keyed progress value (per map, per
// weapon, per supply), with the purchase and upgrade price rules. Created on first
// use of Instance(): wipes the store on the very first run, then loads the record.
// Nothing saves on its own; callers change `state` and call Save().
// This is the game's face over smaller parts: the record and its store
// (PlayerRecordStore), the keyed values (ProgressStore, ProgressKeys) and the
// price rules (PriceRules), whose decisions the operations here apply.
class SaveManager : public Singleton<SaveManager> {
 public:
  static constexpr std::string_view POWERUPGRADELEVEL = "PowerUpragdeLevel";
  static constexpr std::string_view ZOOMUPGRADELEVEL = "ZoomUpragdeLevel";
  static constexpr std::string_view STABILITYUPGRADELEVEL = "StabilityUpragdeLevel";
  static constexpr std::string_view CAPACITYUPGRADELEVEL = "CapacityUpragdeLevel";
  static constexpr std::string_view POWER = "POWER";
  static constexpr std::string_view ZOOM = "ZOOM";
  static constexpr std::string_view STABILITY = "STABILITY";
  static constexpr std::string_view CAPACITY = "CAPACITY";
  static constexpr std::string_view kSaveKey = PlayerRecordStore::kSaveKey;

  SaveState state;

  static void Reflect(TypeBuilder<SaveManager>& t);
  void Awake() override;

  // The record and its store.
  void FirstGameRun();  // acts: wipes the whole store on a first run (a copy of a file store kept aside)
  void Load();
  void Save();
  void Reset();
  // Whether the last Save() reached the store; a failed one has told the player,
  // and the next Save() tries again.
  bool saved() const { return saved_; }
  // Why the stored record could not be read at the last Load(), and where its text
  // was kept; empty when it loaded.
  const std::string& loadProblem() const { return loadProblem_; }
  // What the last Load() noticed in a record it read: fields given twice, values
  // the catalogues and rules do not allow.
  const std::vector<std::string>& loadWarnings() const { return loadWarnings_; }
  const std::optional<std::filesystem::path>& unreadableTextKeptAt() const { return unreadableTextKeptAt_; }

  // Maps and levels.
  bool IsMapLocked(int index) const;  // true when map `index` is unlocked, despite the name
  void UnlockMap(int index);
  void UnlockedMapLevel(int mapNumber, int level);
  int GetUnlockedMapCurrentLevel(int mapNumber) const;
  int GetTrailScene(int mapNumber) const;
  void SetTrailScene(int mapNumber, int currentTrailSceneCounter);
  int GetExtraScene(int mapNumber) const;
  void SetExtraScene(int mapNumber, int currentExtraMissionCounter);
  int GetSuperZombieScene(int mapNumber) const;
  void SetSuperZombieScene(int mapNumber, int currentSuperZombieCounter);

  // Weapon ownership and purchase.
  bool IsWeaponOwned(const WeaponsList& weaponList, int weaponId) const;
  void PurchaseWeapon(const WeaponsList& weaponList, int weaponId);
  // Acts: buys the weapon when the balance and the rank allow it (and saves); false otherwise.
  bool IsWeaponPurchaseable(const WeaponsList& weaponList, int weaponId, int currentPlayerRank);

  // Upgrade tracks. CanUpgrade* acts: it pays the price and raises the level when
  // the balance allows it. Get*ActualValue stores the catalogue value on first read.
  void SetPowerStartUpgradeLevel(const WeaponsList& weapon, int currentWeapon);
  int GetPowerUpgradeLevel(const WeaponsList& weapon, int currentWeapon) const;
  void SetPowerUpgradeLevel(const WeaponsList& weapon, int currentWeapon);
  bool CanUpgradePower(const WeaponsList& weapon, int currentWeapon);
  int GetWeaponPowerActualValue(const WeaponsList& weapon, int currentWeapon);
  void SetWeaponPowerActualValue(const WeaponsList& weapon, int currentWeapon, int weaponActualValue);

  void SetZoomStartUpgradeLevel(const WeaponsList& weapon, int currentWeapon);
  int GetZoomUpgradeLevel(const WeaponsList& weapon, int currentWeapon) const;
  void SetZoomUpgradeLevel(const WeaponsList& weapon, int currentWeapon);
  bool CanUpgradeZoom(const WeaponsList& weapon, int currentWeapon);
  float GetWeaponZoomActualValue(const WeaponsList& weapon, int currentWeapon);
  // Also copies the value into the record's sniper or rifle zoom and saves.
  void SetWeaponZoomActualValue(const WeaponsList& weapon, int currentWeapon, float weaponActualValue);

  void SetStabilityStartUpgradeLevel(const WeaponsList& weapon, int currentWeapon);
  int GetStabilityUpgradeLevel(const WeaponsList& weapon, int currentWeapon) const;
  void SetStabilityUpgradeLevel(const WeaponsList& weapon, int currentWeapon);
  bool CanUpgradeStability(const WeaponsList& weapon, int currentWeapon);
  int GetWeaponStabilityActualValue(const WeaponsList& weapon, int currentWeapon);
  void SetWeaponStabilityActualValue(const WeaponsList& weapon, int currentWeapon, int weaponActualValue);

  void SetCapacityStartUpgradeLevel(const WeaponsList& weapon, int currentWeapon);
  int GetCapacityUpgradeLevel(const WeaponsList& weapon, int currentWeapon) const;
  void SetCapacityUpgradeLevel(const WeaponsList& weapon, int currentWeapon);
  bool CanUpgradeCapacity(const WeaponsList& weapon, int currentWeapon);
  int GetWeaponCapacityActualValue(const WeaponsList& weapon, int currentWeapon);
  void SetWeaponCapacityActualValue(const WeaponsList& weapon, int currentWeapon, int weaponActualValue);

  // Supplies, keyed by their titles.
  // Acts: pays one purchase when the balance allows it; the caller adds the amount.
  bool IsSkillPurchaseable(const SuppliesList& supplyList, int currentSkill);
  void SetStartSkillsValue(const SuppliesList& supplies, int current, std::string_view skillTitle, int skillStartValue);
  void AddSkills(std::string_view skillTitle, int skillStartValue);
  int GetSkillsValue(std::string_view skillTitle) const;

 private:
  struct UpgradeTrack {
    std::string_view levelPrefix;
    std::string_view logWord;
  };
  static constexpr UpgradeTrack kPowerTrack{POWERUPGRADELEVEL, " power"};
  static constexpr UpgradeTrack kZoomTrack{ZOOMUPGRADELEVEL, " zoom"};
  static constexpr UpgradeTrack kStabilityTrack{STABILITYUPGRADELEVEL, " stability"};
  static constexpr UpgradeTrack kCapacityTrack{CAPACITYUPGRADELEVEL, " capacity"};

  void StartUpgradeLevel(const UpgradeTrack& track, const WeaponsList& list, int weapon);
  int UpgradeLevel(const UpgradeTrack& track, const WeaponsList& list, int weapon) const;
  void RaiseUpgradeLevel(const UpgradeTrack& track, const WeaponsList& list, int weapon);
  bool CanUpgrade(const UpgradeTrack& track, const WeaponsList& list, int weapon);
  void StartOnDefaultsAfterUnreadable(const std::string& storedText, const std::string& problem);

  bool saved_ = true;
  std::string loadProblem_;
  std::vector<std::string> loadWarnings_;
  std::optional<std::filesystem::path> unreadableTextKeptAt_;
};
