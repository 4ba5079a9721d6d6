/*
 * Pins the one-line text that StoreLine makes of a player's standing, with a fully filled standing
 * and with a nearly empty one.
 */
#include "app/StoreLine.h"

#include <gtest/gtest.h>

namespace {

TEST(StoreLineTest, EveryFieldInItsPlace) {
  const StoreStanding standing{.cash = 1234,
                               .gold = 5,
                               .rank = 2,
                               .primary = 1,
                               .secondary = 0,
                               .power = 2,
                               .zoom = 1,
                               .stability = 0,
                               .capacity = 3,
                               .radarCells = 1,
                               .spankyBars = 0,
                               .energy = 4};
  // The four upgrade levels are gathered into one comma-separated list without blanks, so
  // splitting the line at blanks keeps them together.
  EXPECT_EQ(StoreLine(standing),
            "store cash=1234 gold=5 rank=2 primary=1 secondary=0 upgrades=power:2,zoom:1,stability:0,capacity:3 "
            "radarCells=1 spankyBars=0 energy=4");
  // With just the cash set, the line shows the defaults: rank starts at 1, the rest at 0. A
  // negative balance keeps its minus sign and is not cut to zero.
  EXPECT_EQ(StoreLine(StoreStanding{.cash = -7}),
            "store cash=-7 gold=0 rank=1 primary=0 secondary=0 upgrades=power:0,zoom:0,stability:0,capacity:0 "
            "radarCells=0 spankyBars=0 energy=0");
}

}  // namespace
