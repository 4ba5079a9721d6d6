#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/MenuHands.h"
#include "game/content/WeaponsList.h"
#include "game/core/SaveState.h"

// The autoplay's visit to the store between missions, made as a player makes it, with the
// store's own buttons: the next sniper rifle of the list when the rank allows it and the
// balance pays for it (selected at once); the next rifle likewise, with money the next
// sniper rifle does not need; upgrades of the selected sniper rifle, cheapest first, with
// what is left (beyond the next sniper rifle's price once half of it is saved); and a radar
// cell now and then. Decisions read what the store shows (prices, ranks, the balance); every
// change goes through a button. Ends on the home page and prints the store line.
class StoreVisit {
 public:
  StoreVisit(MenuHands& hands, std::function<void(const std::string&)> print)
      : hands_(hands), print_(std::move(print)) {}

  // One of the player's two weapon slots as the store sells it.
  struct WeaponSlot {
    std::shared_ptr<WeaponsList> list;
    int32_t SaveState::*selected;  // the record's field of the slot's selected weapon
    const char* openOperation;     // the tab that opens the store on the list
  };

  // One visit; `visit` counts them from 0. False when the store could not be opened.
  BasicRoutine<bool> Run(int visit);

 private:
  // Buys and selects the slot's next weapon when the rank allows it and the balance pays
  // for it with `kept` left over.
  BasicRoutine<bool> BuyNextWeapon(WeaponSlot slot, int kept);
  Routine BuyUpgrades();
  Routine BuyRadarCell();
  // The insufficient-funds dialog, closed when a press brought it up.
  Routine CloseRefusal();

  MenuHands& hands_;
  std::function<void(const std::string&)> print_;
};
