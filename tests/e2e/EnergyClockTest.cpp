// Energy across relaunches of the program on a clock moved with --clock-offset.
#include "e2e/ProgramRun.h"
#include "game/core/Helper.h"
#include "game/core/SaveState.h"
#include "platform/clock/WallClock.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

constexpr uint64_t kSecond = platform::WallClock::TicksPerSecond;

class EnergyClock : public Program {
 protected:
  // One menu visit: the energy's start-up runs on its first frame.
  void OpenMenu(const std::string& clockOffset) {
    const ProgramRun run = Duskridge(DataDir() + " --headless --scene menu --frames 2 --clock-offset " + clockOffset);
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
  SaveState Stored() {
    auto store = platform::OpenSqlitePreferenceStore(dir / "data" / "prefs.db");
    return *Helper::Deserialize<SaveState>(store->GetString("save", ""));
  }
  void Store(const SaveState& state) {
    auto store = platform::OpenSqlitePreferenceStore(dir / "data" / "prefs.db");
    ASSERT_TRUE(store->SetString("save", Helper::Serialize(state)));
  }
};

TEST_F(EnergyClock, TimeMovedOnPaysWholePeriodsAndTimeMovedBackPaysNothing) {
  OpenMenu("0");
  SaveState state = Stored();
  ASSERT_EQ(state.remainingEnergyBars, 8);
  state.remainingEnergyBars = 3;
  state.lastChestOpenned = platform::WallClock::NowTicks();
  Store(state);

  OpenMenu("125");  // two whole periods of 50 s, and part of a third
  EXPECT_EQ(Stored().remainingEnergyBars, 5);

  const uint64_t before = platform::WallClock::NowTicks();
  OpenMenu("-86400");
  const SaveState back = Stored();
  EXPECT_EQ(back.remainingEnergyBars, 5);
  EXPECT_LT(back.lastChestOpenned, before - 86000 * kSecond);  // the period restarted on the moved clock
}

}  // namespace
