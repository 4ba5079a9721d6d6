/*
 * Pins the one-line text that MissionLine makes of a mission's outcome, once for a win and once
 * for a loss. Fields not set in an outcome show their defaults, so the loss also covers those.
 */
#include "app/MissionLine.h"

#include <gtest/gtest.h>

namespace {

TEST(MissionLineTest, CompletedAndFailedMissionsInTheirExactForm) {
  MissionOutcome won{.map = 0,
                     .level = 0,
                     .result = MissionOutcome::Result::Completed,
                     .time = 41.2f,
                     .zombies = 5,
                     .killed = 5,
                     .headshots = 2,
                     .humans = 1,
                     .shots = 9,
                     .cash = 180,
                     .gold = 1,
                     .reason = "",
                     .ads = ""};
  // An empty reason prints as a dash, but empty ads leave no trace in the line. Cash and gold
  // carry a plus sign, and 41.2 prints without padding zeros.
  EXPECT_EQ(MissionLine(won),
            "mission map=0 level=0 kind=campaign result=completed time=41.2 zombies=5 killed=5 headshots=2 humans=1 "
            "shots=9 cash=+180 gold=+1 reason=-");
  MissionOutcome lost{.map = 2,
                      .level = 5,
                      .result = MissionOutcome::Result::Failed,
                      .time = 1234.56789,
                      .zombies = 18,
                      .killed = 3,
                      .humans = 2,
                      .shots = 4,
                      .reason = "You killed human",
                      .ads = "ads=shown:1,rewarded:0,skipped:0,failed:1"};
  // The time is rounded to three decimals, 1234.56789 to 1234.568. The ads text goes in as it
  // stands before the reason, which is quoted because it contains spaces. Unset cash still prints
  // as +0.
  EXPECT_EQ(MissionLine(lost),
            "mission map=2 level=5 kind=campaign result=failed time=1234.568 zombies=18 killed=3 headshots=0 humans=2 "
            "shots=4 cash=+0 gold=+0 ads=shown:1,rewarded:0,skipped:0,failed:1 reason=\"You killed human\"");
}

}  // namespace
