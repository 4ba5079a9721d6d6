/*
 * Checks how awards turn into experience and ranks, and how the home page displays them. The save
 * record is filled first, then a manager or widget is created and given one frame to start from
 * it. Awards go through UpdateXpAndRank(), after which the stored save and the manager's own
 * tracker must agree.
 */
#include <gtest/gtest.h>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/World.h"
#include "game/core/CoreFixture.h"
#include "game/core/Helper.h"
#include "game/core/SaveManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/RankAndXpGUI.h"
#include "game/mission/RanksManager.h"

namespace {

class Ranks : public CoreFixture {
 protected:
  // A manager that has had its first frame on a record holding `rank`, `threshold` and `gathered`.
  RanksManager& ManagerOn(int rank, float threshold, float gathered) {
    // The names mislead: currentXP holds the amount the next rank needs, and previousXP what has
    // been gathered towards it.
    SaveState& state = SaveManager::Instance().state;
    state.currentRank = rank;
    state.currentXP = threshold;
    state.previousXP = gathered;
    RanksManager* manager = CreateEntity("Ranks")->Add<RanksManager>();
    engine.Step(1.0f / 60.0f, false);
    return *manager;
  }
  static SaveState Stored() { return *Helper::Deserialize<SaveState>(PlayerPrefs::GetString("save")); }
};

struct Award {
  int rank;
  float threshold;
  float gathered;
  int rankAfter;
  float thresholdAfter;
  float gatheredAfter;
};

TEST_F(Ranks, AnAwardAddsExperienceAndRanksUpAtTheThresholdWithoutCarryingOver) {
  // An award is worth 5, and rank r needs 10 r²: 40 at rank 2, 90 at rank 3. So 30 + 5 = 35 stays
  // at rank 2, while 245 + 5 = 250 meets rank 5's threshold and leads to rank 6, which needs 360.
  const Award cases[] = {
      {1, 0.0f, 0.0f, 2, 40.0f, 0.0f},    // a fresh record ranks up on its first award
      {2, 40.0f, 35.0f, 3, 90.0f, 0.0f},  // reaching the threshold exactly
      {2, 40.0f, 38.0f, 3, 90.0f, 0.0f},  // passing it: the excess is dropped
      {2, 40.0f, 30.0f, 2, 40.0f, 35.0f}, {5, 250.0f, 245.0f, 6, 360.0f, 0.0f},
  };
  for (const Award& c : cases) {
    SCOPED_TRACE(testing::Message() << "rank " << c.rank << " with " << c.gathered << " of " << c.threshold);
    RanksManager& manager = ManagerOn(c.rank, c.threshold, c.gathered);
    manager.UpdateXpAndRank();

    const SaveState stored = Stored();
    EXPECT_EQ(stored.currentRank, c.rankAfter);
    EXPECT_FLOAT_EQ(stored.currentXP, c.thresholdAfter);
    EXPECT_FLOAT_EQ(stored.previousXP, c.gatheredAfter);
    EXPECT_EQ(manager.ranksTracker.savedRank, stored.currentRank);
    EXPECT_FLOAT_EQ(manager.ranksTracker.nextRankXp, stored.currentXP);
    EXPECT_FLOAT_EQ(manager.ranksTracker.XP, stored.previousXP);
    Destroy(&manager.entity());
  }
}

TEST_F(Ranks, TheDefaultTuningNeedsTwiceTheRankSquaredAwardsPerRank) {
  RanksManager& manager = ManagerOn(1, 0.0f, 0.0f);
  int awards = 0;
  int awardsAtRank[7] = {};
  while (manager.ranksTracker.savedRank < 6) {
    manager.UpdateXpAndRank();
    ++awards;
    // Zero marks a rank not reached before, so only the award that first reached it is noted.
    if (awardsAtRank[manager.ranksTracker.savedRank] == 0) awardsAtRank[manager.ranksTracker.savedRank] = awards;
  }
  // Cumulative awards to reach ranks 2..6: 1, then 2 r² more per rank r.
  EXPECT_EQ(awardsAtRank[2], 1);
  // Rank 2 takes 40 / 5 = 8 awards, giving 1 + 8 = 9; ranks 3, 4 and 5 then add 18, 32 and 50.
  EXPECT_EQ(awardsAtRank[3], 9);
  EXPECT_EQ(awardsAtRank[4], 27);
  EXPECT_EQ(awardsAtRank[5], 59);
  EXPECT_EQ(awardsAtRank[6], 109);
}

TEST_F(Ranks, TheHomePageShowsTheRankAndTheShareOfTheNextThreshold) {
  struct Shown {
    int rank;
    float threshold;
    float gathered;
    const char* text;
    float fill;
  };
  // The bar shows gathered / threshold, as in 45 / 90 = 0.5. A fresh record has a threshold of 0
  // and must give an empty bar, not the result of 0 / 0.
  const Shown cases[] = {{1, 0.0f, 0.0f, "1", 0.0f}, {3, 90.0f, 45.0f, "3", 0.5f}, {12, 1440.0f, 0.0f, "12", 0.0f}};
  for (const Shown& c : cases) {
    SaveState& state = SaveManager::Instance().state;
    state.currentRank = c.rank;
    state.currentXP = c.threshold;
    state.previousXP = c.gathered;
    Entity* widget = CreateEntity("Rank");
    auto* gui = widget->Add<RankAndXpGUI>();
    gui->rankText = CreateEntity("Rank Number", widget)->Add<Text>();
    gui->fillBar = CreateEntity("XP Bar", widget)->Add<Image>();
    engine.Step(1.0f / 60.0f, false);
    EXPECT_EQ(gui->rankText->text, c.text);
    EXPECT_FLOAT_EQ(gui->fillBar->fillAmount, c.fill) << c.rank;
  }
}

}  // namespace
