#pragma once

#include <functional>
#include <string>

#include "app/MenuHands.h"

// The autoplay's visit to the store between missions, made as a player makes it, with the
// store's own buttons: the next sniper rifle of the list when the rank allows it and the
// balance pays for it (selected at once), then upgrades of the selected rifle, cheapest
// first, with what is left (beyond the price of the next rifle the rank allows, once half of
// it is saved), and a radar cell now and then. Decisions read what the store shows (prices, ranks, the balance);
// every change goes through a button. Ends on the home page and prints the store line.
class StoreVisit {
 public:
  StoreVisit(MenuHands& hands, std::function<void(const std::string&)> print)
      : hands_(hands), print_(std::move(print)) {}

  // One visit; `visit` counts them from 0. False when the store could not be opened.
  BasicRoutine<bool> Run(int visit);

 private:
  BasicRoutine<bool> BuyNextWeapon();
  Routine BuyUpgrades();
  Routine BuyRadarCell();
  // The insufficient-funds dialog, closed when a press brought it up.
  Routine CloseRefusal();

  MenuHands& hands_;
  std::function<void(const std::string&)> print_;
};
