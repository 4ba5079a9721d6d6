/*
 * Plays missions to their end through GameManager and checks what is paid, saved, unlocked and
 * shown. Mission starts a map and level, and each LevelComplete call stands for one dead zombie.
 * The third call pays and saves at once, while the panel and the frozen clock follow some frames
 * later, which is why the tests step before looking at them.
 */
#include "game/core/Helper.h"
#include "engine/core/PlayerPrefs.h"
#include "game/mission/MissionFlowFixture.h"

namespace {

// Parses the record back out of PlayerPrefs, so it shows what was really written, where record()
// shows the one in memory. A record must have been saved before.
SaveState Stored() { return *Helper::Deserialize<SaveState>(PlayerPrefs::GetString("save")); }

TEST_F(MissionFlowTest, TheFirstFrameSpawnsTheLevelPlacesThePlayerAndHidesTheHudBehindTheCinematic) {
  GameManager& gm = Mission(0, 1);

  EXPECT_EQ(gm.totalZombies, 3);
  EXPECT_EQ(gm.totalHumans, 1);
  EXPECT_EQ(gm.currentSelectedMap, 0);
  EXPECT_EQ(gm.currentLevel, 1);
  Entity* player = FindEntity("Player");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->transform().Position(), glm::vec3(1, 6, -4));
  // The HUD texts are filled already while their panel is still hidden.
  EXPECT_EQ(TextOf("gameplay", "zombies"), "3");
  EXPECT_EQ(TextOf("gameplay", "humans"), "1");
  EXPECT_EQ(TextOf("gameplay", "radarCount"), "3");
  EXPECT_TRUE(Shown("skip"));
  for (const char* panel : {"gameplay", "complete", "failed", "paused", "campaign"}) {
    EXPECT_FALSE(Shown(panel)) << panel;
  }
}

TEST_F(MissionFlowTest, OnlyTheLastZombiePaysAndTheWorldFreezesUnderTheCompletionPanelAFrameLater) {
  // The stored level lies beyond the level played, so completion unlocks nothing and the headshot
  // rate stays that of level 3.
  SaveManager::Instance().UnlockedMapLevel(0, 3);
  record().secreteBoxReward = 120;
  GameManager& gm = Mission(0, 1);
  const int cashBefore = record().cash;
  const int goldBefore = record().golds;
  gm.headshotTaken = 2;

  gm.LevelComplete();
  gm.LevelComplete();
  EXPECT_EQ(TextOf("gameplay", "zombies"), "1");
  EXPECT_EQ(Stored().cash, cashBefore);

  gm.LevelComplete();
  EXPECT_TRUE(gm.isLevelCompeted);
  // 150 for the level and two headshots at the rate of the stored level 3 (60 each).
  EXPECT_EQ(gm.totalCashReward, 150 + 2 * 60);
  EXPECT_EQ(Stored().cash, cashBefore + 270);
  EXPECT_EQ(Stored().golds, goldBefore + 2);
  EXPECT_FALSE(Shown("complete"));
  EXPECT_EQ(Time::timeScale(), 1.0f);

  Step(4);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(Shown("complete"));
  EXPECT_EQ(TextOf("complete", "kills"), " 3");
  EXPECT_EQ(TextOf("complete", "headshots"), "2");
  EXPECT_EQ(TextOf("complete", "secret"), "120");
  // The panel adds the secret box to the mission's reward, 270 + 120, although completion itself
  // put only 270 into the stored cash.
  EXPECT_EQ(TextOf("complete", "total"), "390");
  EXPECT_EQ(TextOf("complete", "objective"), "Second objective");
}

// The level numbers are indices on map 0, and a row whose stored and played values agree is a
// frontier level.
struct UnlockCase {
  int stored;
  int played;
  int storedAfter;
  int cash;  // the level's cash and two headshots at the rate of the level stored after the unlock
};

TEST_F(MissionFlowTest, CompletionUnlocksOnlyTheFrontierLevelAndPaysHeadshotsAtTheRateReadAfterIt) {
  // The level's cash follows the level played and the headshot rate the level stored: the third
  // row pays 200 for level 2 but 40 a headshot for level 1, 280 together.
  const UnlockCase cases[] = {
      {0, 0, 1, 100 + 2 * 40},  // the frontier: the newly unlocked level's rate
      {2, 0, 2, 100 + 2 * 50},  // a replayed earlier level unlocks nothing
      {1, 2, 1, 200 + 2 * 40},  // a level past the stored one (a trial, say) unlocks nothing
      {3, 3, 3, 250 + 2 * 60},  // the map's last level
  };
  for (const UnlockCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", played " << c.played);
    // This writes the level as given, downwards too: the third row goes from 2 back to 1, so no
    // row depends on the one before.
    SaveManager::Instance().UnlockedMapLevel(0, c.stored);
    GameManager& gm = Mission(0, c.played);
    gm.headshotTaken = 2;
    for (int i = 0; i < 3; ++i) gm.LevelComplete();
    EXPECT_EQ(SaveManager::Instance().GetUnlockedMapCurrentLevel(0), c.storedAfter);
    EXPECT_EQ(gm.totalCashReward, c.cash);
  }
}

TEST_F(MissionFlowTest, TheMapsLastLevelEndsOnTheCampaignPanelWithTheMissionKindsCleared) {
  // Both kinds are set so that the false values in the saved record prove completion cleared and
  // stored them.
  record().isCompainMissionSelected = true;
  record().isExtraMissionSelected = true;
  GameManager& gm = Mission(0, 3);
  for (int i = 0; i < 3; ++i) gm.LevelComplete();
  Step(4);

  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(Shown("campaign"));
  EXPECT_FALSE(Shown("complete"));
  EXPECT_FALSE(Stored().isCompainMissionSelected);
  EXPECT_FALSE(Stored().isExtraMissionSelected);
}

TEST_F(MissionFlowTest, ADoubledRewardPaysTwiceTheCurrentTotalEachTime) {
  GameManager& gm = Mission(0, 0);
  for (int i = 0; i < 3; ++i) gm.LevelComplete();
  const int total = gm.totalCashReward;
  const int afterCompletion = Stored().cash;

  // Each call pays twice the running total and leaves that amount as the new total. From 100 the
  // payments are 200, then 400, and the flag below brings 800.
  gm.AddLevelCompleteRewardOnRewardedAd(0);
  EXPECT_EQ(Stored().cash, afterCompletion + 2 * total);
  gm.AddLevelCompleteRewardOnRewardedAd(0);
  EXPECT_EQ(Stored().cash, afterCompletion + 2 * total + 4 * total);

  // The request flag pays on the next frame, hides the video button and shows the new total.
  gm.hasRewardedAdFinished = true;
  Step();
  EXPECT_FALSE(gm.hasRewardedAdFinished);
  EXPECT_EQ(gm.totalCashReward, 8 * total);
  EXPECT_EQ(TextOf("complete", "total"), std::to_string(8 * total));
  EXPECT_FALSE(gm.gamePlayUI.rewardedAdButton->entity().activeSelf());
}

TEST_F(MissionFlowTest, APauseBeforeTheDelayRunsOutHoldsThePanelBackUntilPlayResumes) {
  GameManager& gm = Mission(0, 0);
  for (int i = 0; i < 3; ++i) gm.LevelComplete();
  gm.PuaseLevel();
  // Four frames are enough to bring up the panel in an unpaused mission, so after ten its absence
  // is due to the pause.
  Step(10);
  EXPECT_TRUE(Shown("paused"));
  EXPECT_FALSE(Shown("complete"));

  gm.LevelResume();
  Step(4);
  EXPECT_TRUE(Shown("complete"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace
