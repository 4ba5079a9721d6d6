#pragma once

#include <string>

// What the player holds after a visit to the store, as the record and the keyed progress
// values have it.
struct StoreStanding {
  int cash = 0;
  int gold = 0;
  int rank = 1;
  int primary = 0;  // the selected weapon of each list
  int secondary = 0;
  // Upgrades bought on the selected primary weapon, per track: its upgrade level less the
  // level 1 every track starts at (0 before the upgrade panel has ever shown the weapon).
  int power = 0;
  int zoom = 0;
  int stability = 0;
  int capacity = 0;
  int radarCells = 0;
  int spankyBars = 0;
  int energy = 0;  // energy bars the record holds
};

// Reads the standing from the live player record and the keyed progress values.
StoreStanding ReadStoreStanding();

// The one line printed after each visit to the store, e.g.
// store cash=1234 gold=5 rank=2 primary=1 secondary=0 upgrades=power:2,zoom:1,stability:0,capacity:1
// radarCells=1 spankyBars=0 energy=4
// (all on one line).
std::string StoreLine(const StoreStanding& standing);
