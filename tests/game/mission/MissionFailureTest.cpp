/*
 * Fails missions by calling LevelFailed() directly and checks what follows: the level-end camera
 * at once, the failure panel some frames later, and the changes to map progress and trial
 * counters. Flags and record fields that shape the outcome are set before the call. The last two
 * tests check that failure and completion exclude each other, so whichever came first stands.
 */
#include "engine/core/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/core/Helper.h"
#include "game/mission/LevelEndCamera.h"
#include "game/mission/MissionFlowFixture.h"

namespace {

SaveState Stored() { return *Helper::Deserialize<SaveState>(PlayerPrefs::GetString("save")); }

TEST_F(MissionFlowTest, AHumanDeathShowsTheReasonOfWhoKilledItAFrameLaterOverTheLevelEndCamera) {
  const std::pair<bool, const char*> cases[] = {{true, "You killed human"}, {false, "Human killed by Animal"}};
  for (const auto& [byPlayer, reason] : cases) {
    SCOPED_TRACE(reason);
    GameManager& gm = Mission(0, 0);
    gm.isKilledByPlayer = byPlayer;
    gm.LevelFailed();
    // Only the camera has switched at this point; the panel needs further frames.
    EXPECT_FALSE(Shown("failed"));
    LevelEndCamera& endCamera = LevelEndCamera::Instance();
    EXPECT_TRUE(endCamera.isActive);
    EXPECT_TRUE(endCamera.cenimCamera->entity().activeSelf());
    EXPECT_EQ(endCamera.startPosition, glm::vec3(1, 6, -4));

    Step(4);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("failed"));
    EXPECT_FALSE(Shown("gameplay"));
    EXPECT_EQ(TextOf("failed", "reason"), reason);
    EXPECT_TRUE(gm.gamePlayUI.levelRestartButton->entity().activeSelf());
  }
}

TEST_F(MissionFlowTest, FailingAReplayedCampaignLevelMovesTheMapsProgressBackToIt) {
  // Progress stands at level 3 when level 1 is replayed and failed, so it drops from 3 to 1.
  SaveManager::Instance().UnlockedMapLevel(0, 3);
  record().isCompainMissionSelected = true;
  Mission(0, 1).LevelFailed();
  EXPECT_EQ(SaveManager::Instance().GetUnlockedMapCurrentLevel(0), 1);
}

TEST_F(MissionFlowTest, AFailedWeaponTrialHasNoRestartAndCountsOneTrialPerHumanDeath) {
  SaveManager::Instance().SetTrailScene(0, 4);
  record().isTrailMissionSelected = true;
  GameManager& gm = Mission(0, 0);
  gm.LevelFailed();
  Step(4);
  EXPECT_TRUE(Shown("failed"));
  EXPECT_FALSE(gm.gamePlayUI.levelRestartButton->entity().activeSelf());
  EXPECT_EQ(SaveManager::Instance().GetTrailScene(0), 1);
  // The next trial scene is checked as a range, 0 to 3, because no fixed value is expected.
  EXPECT_GE(Stored().currentTrailScene, 0);
  EXPECT_LT(Stored().currentTrailScene, 4);

  gm.LevelFailed();
  EXPECT_EQ(SaveManager::Instance().GetTrailScene(0), 1);  // reset, then raised again
}

TEST_F(MissionFlowTest, AFailureAfterCompletionLeavesTheCompletionPanelUp) {
  GameManager& gm = Mission(0, 0);
  // Each call counts one dead zombie, and the level holds three, so the third call completes it.
  for (int i = 0; i < 3; ++i) gm.LevelComplete();
  gm.LevelFailed();
  Step(4);
  EXPECT_TRUE(Shown("complete"));
  EXPECT_FALSE(Shown("failed"));
}

TEST_F(MissionFlowTest, ZombieDeathsAfterAHumanDeathAreNotCounted) {
  GameManager& gm = Mission(0, 0);
  gm.isLevelFailed = true;
  gm.LevelComplete();
  EXPECT_EQ(gm.totalZombies, 3);
  EXPECT_EQ(gm.totalKilledZombies, 0);
}

}  // namespace
