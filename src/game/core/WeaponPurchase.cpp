/*
 * Weapon ownership and buying, on the record's two ownership bit sets. Each operation picks the
 * set by the list's weapon type, then tests or sets the bit of the weapon's index. Buying asks the
 * price rules first and changes the record only when they agree.
 */
#include "engine/core/Log.h"
#include "game/content/WeaponsList.h"
#include "game/core/CatalogueEntry.h"
#include "game/core/PriceRules.h"
#include "game/core/RecordBits.h"
#include "game/core/SaveManager.h"

namespace {

// The record's ownership bit set of the list's slot; none for an unknown slot.
template <class Record>
auto OwnedBits(Record& state, const WeaponsList& list) -> decltype(&state.ownedPrimaryWeapon) {
  // Record is deduced as const or non-const SaveState, so one function gives readers a read-only
  // pointer and the purchase a writable one.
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
  // Changes the record in memory only; the caller saves.
  if (int32_t* owned = OwnedBits(state, weaponList)) SetRecordBit(*owned, weaponId);
}

bool SaveManager::IsWeaponPurchaseable(const WeaponsList& weaponList, int weaponId, int currentPlayerRank) {
  const WeaponInfo* weapon = CatalogueEntry(weaponList.weapons, weaponId, weaponList.name);
  if (!weapon) return false;
  const WeaponPurchaseDecision decision = DecideWeaponPurchase(state, *weapon, currentPlayerRank);
  if (!decision.buy) return false;
  // The decision above was taken on the untouched record. The ownership bit and the payment both
  // go in before the single Save(), so the stored record never has one without the other.
  PurchaseWeapon(weaponList, weaponId);
  if (!decision.logLine.empty()) Log::Info(decision.logLine);
  ApplyPayment(state, decision.payment);
  Save();
  return true;
}
