#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/SaveState.h"

struct SupplyInfo;
struct WeaponInfo;

// The purchase and upgrade price rules as pure functions: each looks at the record and the catalogue
// entry and returns what should happen; the caller applies it (pays, sets bits, raises levels,
// saves, logs).

// Which balance of the record a price is paid from.
enum class Currency { None, Cash, Gold };

struct Payment {
  Currency currency = Currency::None;
  int64_t price = 0;
};

// Takes the payment from its balance in `state`; a payment in no currency takes nothing.
void ApplyPayment(SaveState& state, const Payment& payment);

struct WeaponPurchaseDecision {
  bool buy = false;
  Payment payment;
  std::string_view logLine;  // "Weapon Bought With Cash" / "... Gold"; empty when nothing is paid
};
// The weapon is bought when the balance of its currency covers its price and the rank is high
// enough; a currency other than cash or gold has a balance and a price of 0.
WeaponPurchaseDecision DecideWeaponPurchase(const SaveState& state, const WeaponInfo& weapon, int rank);

struct UpgradeDecision {
  bool upgrade = false;
  Payment payment;
  std::string refusalLog;  // the log line of a refusal for want of money; empty otherwise
};
// An upgrade at level L costs L times the base upgrade cost of the weapon's currency.
UpgradeDecision DecideUpgrade(const SaveState& state, const WeaponInfo& weapon, int64_t level,
                              std::string_view logWord);

struct SupplyPurchaseDecision {
  bool buy = false;
  bool saveRecord = false;  // a supply of no known currency saves the record and refuses
  Payment payment;
};
SupplyPurchaseDecision DecideSupplyPurchase(const SaveState& state, const SupplyInfo& supply);
