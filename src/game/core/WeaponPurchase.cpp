#include "engine/core/Log.h"
#include "game/content/WeaponsList.h"
#include "game/core/RecordBits.h"
#include "game/core/SaveManager.h"

namespace {

// The record's ownership bit set of the list's slot; none for an unknown slot.
template <class Record>
auto OwnedBits(Record& state, const WeaponsList& list) -> decltype(&state.ownedPrimaryWeapon) {
  switch (list.weaponType) {
    case WeaponType::Primary: return &state.ownedPrimaryWeapon;
    case WeaponType::Secondary: return &state.ownedSecondaryWeapon;
  }
  return nullptr;
}

}  // namespace

bool SaveManager::IsWeaponOwned(const WeaponsList& weaponList, int weaponId) const {
  const int32_t* owned = OwnedBits(state, weaponList);
  return owned && HasRecordBit(*owned, weaponId);
}

void SaveManager::PurchaseWeapon(const WeaponsList& weaponList, int weaponId) {
  if (int32_t* owned = OwnedBits(state, weaponList)) SetRecordBit(*owned, weaponId);
}

// Buys when the balance of the weapon's currency covers its price and the rank is
// high enough. A currency other than cash or gold has a balance and a price of 0.
bool SaveManager::IsWeaponPurchaseable(const WeaponsList& weaponList, int weaponId, int currentPlayerRank) {
  const WeaponInfo& weapon = weaponList.weapons[static_cast<size_t>(weaponId)];
  int32_t* balance = weapon.buyWith == WeaponBuyWith::Cash   ? &state.cash
                     : weapon.buyWith == WeaponBuyWith::Gold ? &state.golds
                                                             : nullptr;
  const int64_t available = balance ? *balance : 0;
  const int64_t cost = weapon.weaponCost();
  if (available < cost) return false;
  if (currentPlayerRank < weapon.weaponRank) return false;
  PurchaseWeapon(weaponList, weaponId);
  if (balance) {
    Log::Info(weapon.buyWith == WeaponBuyWith::Cash ? "Weapon Bought With Cash" : "Weapon Bought With Gold");
    *balance = static_cast<int32_t>(available - cost);
  }
  Save();
  return true;
}
