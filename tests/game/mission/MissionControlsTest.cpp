/*
 * Plays missions through the GameManager calls behind the HUD and checks the panels, the time
 * scale and the stored save. A test sets the record fields it depends on first, because Mission()
 * saves them, loads the scene and steps one frame before handing back the GameManager. Later calls
 * act on that running mission, often with no frame in between. The closing tests give it choices
 * or scenes it cannot play as asked.
 */
#include "engine/core/PlayerPrefs.h"
#include "game/characters/ChangeZombieShader.h"
#include "game/core/Helper.h"
#include "game/mission/MissionFlowFixture.h"
#include "kits/controls/OnScreenControls.h"
#include "kits/fps/WeaponSwitcher.h"

namespace {

// Reads the save back from PlayerPrefs instead of the live record, so a check holds only once the
// change has been stored.
SaveState Stored() { return *Helper::Deserialize<SaveState>(PlayerPrefs::GetString("save")); }

TEST_F(MissionFlowTest, TheRadarSpendsAStoredCellAtOnceAndWithNoneLeftFreezesUnderItsErrorPanel) {
  record().radarCells = 1;
  GameManager& gm = Mission(0, 0);

  gm.DetectZombies();
  for (ChangeZombieShader* shader : FindObjectsOfType<ChangeZombieShader>()) EXPECT_TRUE(shader->isSetSeeThrough);
  EXPECT_EQ(TextOf("gameplay", "radarCount"), "0");
  EXPECT_EQ(Stored().radarCells, 0);

  // With the count at 0 this call must not take it to -1; it opens the error panel and stops time
  // instead.
  gm.DetectZombies();
  EXPECT_TRUE(gm.gamePlayUI.radarErrorPanel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(Stored().radarCells, 0);

  // Neither the frozen 0 nor the normal 1, so the check below shows that closing the panel sets
  // the scale itself.
  Time::SetTimeScale(0.3f);
  gm.CloseRadarErrorPanel();
  EXPECT_FALSE(gm.gamePlayUI.radarErrorPanel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(MissionFlowTest, SwitchingTwiceReturnsToTheSniperRifleWithTheScopeButton) {
  GameManager& gm = Mission(0, 0);
  Entity& scope = *gm.gamePlayUI.scopeButton;
  EXPECT_EQ(TextOf("gameplay", "bullets"), "5");
  gm.SwitchWeapon();
  EXPECT_EQ(gm.weaponInOrder, 2);
  EXPECT_FALSE(scope.activeSelf());
  EXPECT_EQ(gm.playerWeapons->activeIndex(), 2);
  EXPECT_EQ(TextOf("gameplay", "bullets"), "30");
  // The order wraps from weapon 2 back to weapon 1, whose 5 bullets are shown again in place of
  // 30.
  gm.SwitchWeapon();
  EXPECT_EQ(gm.weaponInOrder, 1);
  EXPECT_TRUE(scope.activeSelf());
  EXPECT_EQ(gm.playerWeapons->activeIndex(), 1);
  EXPECT_EQ(TextOf("gameplay", "bullets"), "5");
}

TEST_F(MissionFlowTest, AMissionStartsWithTheOptionsLookSensitivityUnzoomed) {
  OnScreenControls::touchSensitivity = 0.5f;  // left zoomed by an earlier mission
  record().sensitivityMultiplyer = 0.09f;
  Mission(0, 0);
  EXPECT_FLOAT_EQ(OnScreenControls::touchSensitivity, 0.09f);
}

TEST_F(MissionFlowTest, TheZoomedLookSensitivityIsTheRecordsTimesTheMultiplier) {
  record().sensitivityMultiplyer = 0.08f;
  GameManager& gm = Mission(0, 0);
  gm.SetTouchSensitivity(2);
  EXPECT_FLOAT_EQ(OnScreenControls::touchSensitivity, 0.16f);
  // The factor applies to the record's 0.08, not to the current value: 0.08 x 2 = 0.16, then 0.08
  // x 1 = 0.08.
  gm.SetTouchSensitivity(1);
  EXPECT_FLOAT_EQ(OnScreenControls::touchSensitivity, 0.08f);
}

TEST_F(MissionFlowTest, SkippingTheCinematicHidesTheSkipCanvasAndShowsTheHudAtOnce) {
  GameManager& gm = Mission(0, 0);
  gm.SkipCenimatic();
  EXPECT_FALSE(Shown("skip"));
  EXPECT_TRUE(Shown("gameplay"));
}

TEST_F(MissionFlowTest, PauseFreezesTheWorldUnderItsPanelAndResumeRunsItAgain) {
  GameManager& gm = Mission(0, 0);
  // The HUD has to be up first, or its absence under the pause panel would prove nothing.
  gm.SkipCenimatic();
  gm.PuaseLevel();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(Shown("paused"));
  EXPECT_FALSE(Shown("gameplay"));
  gm.LevelResume();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Shown("gameplay"));
  EXPECT_FALSE(Shown("paused"));
}

TEST_F(MissionFlowTest, MainMenuLoadsTheMenuScene) {
  Mission(0, 0).MainMenu();
  EXPECT_TRUE(StepUntilScene("menu"));
}

struct BadChoice {
  int map;
  int level;
  int playedMap;
  int playedLevel;
};

TEST_F(MissionFlowTest, AChoiceOutsideTheCatalogueOrOfAnotherMapFallsBackToLevelZeroOfTheScenesOwnMap) {
  // Maps 7 and -1 and levels 9 and -3 are out of range; the last choice belongs to map 1 while the
  // loaded scene is map 0's.
  const BadChoice cases[] = {{7, 1, 0, 0}, {-1, 0, 0, 0}, {0, 9, 0, 0}, {0, -3, 0, 0}, {1, 2, 0, 0}};
  for (const BadChoice& c : cases) {
    SCOPED_TRACE(testing::Message() << "map " << c.map << " level " << c.level);
    GameManager& gm = Mission(c.map, c.level);
    EXPECT_EQ(gm.currentSelectedMap, c.playedMap);
    EXPECT_EQ(gm.currentLevel, c.playedLevel);
    EXPECT_EQ(gm.totalZombies, 3);
    EXPECT_TRUE(FindEntity("Player"));
    EXPECT_TRUE(Logged("is not"));
  }
}

TEST_F(MissionFlowTest, ALevelThatCannotBeSpawnedSendsThePlayerBackToTheMenu) {
  Mission(2, 0, kRidgeScene);
  EXPECT_TRUE(Logged("could not be spawned; back to the menu"));
  EXPECT_TRUE(StepUntilScene("menu"));
}

TEST_F(MissionFlowTest, WithoutTheCinematicsWatcherTheErrorIsLoggedAndTheHudStillComesUp) {
  Mission(1, 0, kNoCinematicScene);
  Step();
  EXPECT_TRUE(Logged("No Cenimatic Camera found, Kindly add one"));
  EXPECT_TRUE(Shown("gameplay"));
  EXPECT_FALSE(Shown("skip"));
}

}  // namespace
