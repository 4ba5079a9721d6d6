/*
 * Decides whether a weapon, an upgrade or a supply can be bought, without changing the record.
 * Each decision maps the catalogue entry's own currency type to Currency, compares the matching
 * balance with the price and returns a Payment. ApplyPayment is the one place here that takes
 * money, and the caller runs it after a positive decision on the same state.
 */
#include "game/core/PriceRules.h"

#include "game/content/SupplyInfo.h"
#include "game/content/WeaponInfo.h"

namespace {

// Returns 64 bits so that comparing with a 64-bit price needs no narrowing.
int64_t Balance(const SaveState& state, Currency currency) {
  switch (currency) {
    case Currency::Cash: return state.cash;
    case Currency::Gold: return state.golds;
    case Currency::None: break;
  }
  return 0;
}

Currency WeaponCurrency(const WeaponInfo& weapon) {
  switch (weapon.buyWith) {
    case WeaponBuyWith::Cash: return Currency::Cash;
    case WeaponBuyWith::Gold: return Currency::Gold;
  }
  return Currency::None;
}

Currency SupplyCurrency(const SupplyInfo& supply) {
  switch (supply.buyWith) {
    case BuyWith::Gold: return Currency::Gold;
    case BuyWith::Cash: return Currency::Cash;
  }
  return Currency::None;
}

}  // namespace

void ApplyPayment(SaveState& state, const Payment& payment) {
  int32_t* balance = payment.currency == Currency::Cash   ? &state.cash
                     : payment.currency == Currency::Gold ? &state.golds
                                                          : nullptr;
  // The balance is not checked again, so the payment has to come from a decision on this same
  // state: 500 less a price of 200 leaves 300.
  if (balance) *balance = static_cast<int32_t>(*balance - payment.price);
}

WeaponPurchaseDecision DecideWeaponPurchase(const SaveState& state, const WeaponInfo& weapon, int rank) {
  const Currency currency = WeaponCurrency(weapon);
  const int64_t price = weapon.weaponCost();
  // Without a known currency the balance counts as 0, so only a price of 0 or less gets past this
  // line to the unpaid purchase at the end.
  if (Balance(state, currency) < price || rank < weapon.weaponRank) return {};
  switch (currency) {
    case Currency::Cash: return {true, {currency, price}, "Weapon Bought With Cash"};
    case Currency::Gold: return {true, {currency, price}, "Weapon Bought With Gold"};
    case Currency::None: break;
  }
  return {true, {}, {}};
}

UpgradeDecision DecideUpgrade(const SaveState& state, const WeaponInfo& weapon, int64_t level,
                              std::string_view logWord) {
  const Currency currency = WeaponCurrency(weapon);
  if (currency == Currency::None) return {};
  const bool gold = currency == Currency::Gold;
  // The cost grows with the level passed in: a base cost of 50 at level 3 gives 150.
  const int64_t price = (gold ? weapon.weaponGoldUpgradeCost : weapon.weaponCashUpgradeCost) * level;
  if (Balance(state, currency) < price) {
    // Only a shortage of money carries a log text; the refusal for an unknown currency above
    // leaves it empty.
    return {false,
            {},
            std::string("Not Enough ") + (gold ? "gold" : "cash") + " to upgrade " + weapon.weaponName +
                std::string(logWord)};
  }
  return {true, {currency, price}, {}};
}

SupplyPurchaseDecision DecideSupplyPurchase(const SaveState& state, const SupplyInfo& supply) {
  const Currency currency = SupplyCurrency(supply);
  if (currency == Currency::None) return {false, true, {}};
  // A shortage gives the default result, which neither buys nor asks for a save.
  if (Balance(state, currency) < supply.purchaseCost) return {};
  return {true, false, {currency, supply.purchaseCost}};
}
