/*
 * Checks a weapon's firing, reloading, hits, zoom and recoil on the range from the fixture. The
 * sniper starts in hand with 5 rounds, facing a target behind a trigger screen. Tests set fields
 * on the weapon directly, call Fire or Reload, and run frames to let timers and eased values reach
 * their ends.
 */
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "kits/fps/RangeFixture.h"

namespace {

class Weapon : public RangeTest {};

// The waits add up to 1.25 s, just past the 1.2 s needed. The refused attempt at 1.1 s must
// neither cost a round nor start the wait again.
TEST_F(Weapon, ShotsCostARoundAndWaitTheTimeBetweenShots) {
  ASSERT_FLOAT_EQ(sniper->timeBetweenShots, 1.2f);
  EXPECT_TRUE(sniper->Fire());
  EXPECT_EQ(sniper->roundsLeft, 4);
  EXPECT_FALSE(sniper->Fire()) << "too soon";
  RunSeconds(1.1f);
  EXPECT_FALSE(sniper->Fire());
  RunSeconds(0.15f);
  EXPECT_TRUE(sniper->Fire());
  EXPECT_EQ(sniper->roundsLeft, 3);
  EXPECT_EQ(sniper->shotsFired(), 2);
  EXPECT_FALSE(carbine->Fire()) << "a weapon not in hand never fires";
}

TEST_F(Weapon, AnEmptyMagazineReloadsInsteadOfFiring) {
  sniper->roundsLeft = 0;
  EXPECT_FALSE(sniper->Fire());
  EXPECT_TRUE(sniper->reloading());
  EXPECT_EQ(sniper->shotsFired(), 0);
}

// The result is the rounds left plus the rounds per reload, capped at the magazine: 1 + 5 gives 5,
// 1 + 2 gives 3, 0 + 9 gives 5. Each case is checked 0.1 s before the reload ends and about 0.05 s
// after.
TEST_F(Weapon, AReloadRestoresItsRoundsOnlyOnceItsTimeHasPassed) {
  struct Case {
    int left, perReload, magazine, after;
  };
  for (const Case c : {Case{1, 5, 5, 5}, Case{1, 2, 5, 3}, Case{0, 9, 5, 5}}) {
    sniper->roundsLeft = c.left;
    sniper->roundsPerReload = c.perReload;
    sniper->roundsPerMagazine = c.magazine;
    sniper->Reload();
    EXPECT_TRUE(sights->reloading);
    RunSeconds(sniper->reloadTime - 0.1f);
    EXPECT_EQ(sniper->roundsLeft, c.left) << "still reloading";
    EXPECT_FALSE(sniper->Fire());
    RunSeconds(0.15f);
    EXPECT_FALSE(sniper->reloading());
    EXPECT_FALSE(sights->reloading);
    EXPECT_EQ(sniper->roundsLeft, c.after) << c.left << " + " << c.perReload << " of " << c.magazine;
  }
  // The last case left 5 of 5 rounds.
  sniper->Reload();
  EXPECT_FALSE(sniper->reloading()) << "a full magazine needs no reload";
}

TEST_F(Weapon, SwitchingAwayCancelsTheReload) {
  sniper->roundsLeft = 1;
  sniper->Reload();
  Run(10);
  switcher->SwitchTo(1);
  Run();
  EXPECT_FALSE(sights->reloading);
  switcher->SwitchTo(0);
  // Waits longer than a whole reload, so a cancelled one that carried on or resumed would show up
  // as extra rounds.
  RunSeconds(sniper->reloadTime + 0.2f);
  EXPECT_FALSE(sniper->reloading());
  EXPECT_EQ(sniper->roundsLeft, 1);
}

TEST_F(Weapon, AReloadDipsTheWeaponAndBringsItBackAsADrawnOneRises) {
  // Lets the weapon finish rising after it is drawn, so that rest is its settled position.
  Run(30);
  const glm::vec3 rest = sights->transform().LocalPosition();
  sniper->roundsLeft = 1;
  sniper->Reload();
  RunSeconds(sniper->reloadTime / 2);
  EXPECT_NEAR(sights->dip(), 1.0f, 1e-3f);
  EXPECT_LT(sights->transform().LocalPosition().y, rest.y - 0.15f);
  RunSeconds(sniper->reloadTime / 2 + 0.1f);
  EXPECT_NEAR(sights->transform().LocalPosition().y, rest.y, 0.01f) << "back where it was, but for sway";
  switcher->SwitchTo(1);
  Run(2);
  EXPECT_GT(sights->dip(), 0.5f) << "the carbine comes up from below";
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(sights->dip(), 0.0f);
}

// Each entry reads recorder, entity hit, damage. The order is that in which the recorders were
// added, and the screen at 10 m must not appear.
TEST_F(Weapon, AHitGoesToTheHandlersInComponentOrderPastTriggersAndDisabledOnes) {
  Recorder(sniper, "first");
  Recorder(sniper, "off")->SetEnabled(false);
  Recorder(sniper, "second");
  ASSERT_TRUE(sniper->Fire());
  EXPECT_EQ(journal, (std::vector<std::string>{"first:Target:100", "second:Target:100"}));
  EXPECT_NE(FindEntity("Dust"), nullptr) << "the impact effect";
  EXPECT_NE(FindEntity("MuzzleFlash"), nullptr);
}

TEST_F(Weapon, AMissReachesNoHandlerAndAShortRangeMissesTheTarget) {
  Recorder(sniper, "only");
  // 15 m reaches past the screen but not to the target's near face at 19.5 m. The shot still
  // counts as fired.
  sniper->range = 15.0f;
  ASSERT_TRUE(sniper->Fire());
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(FindEntity("Dust"), nullptr);
}

// The zoom request stays on until the end; the weapon and its reload decide the view: 15 degrees
// for the sniper, 40 for the carbine, 60 without zoom. Each Run(30) gives the view half a second
// to arrive.
TEST_F(Weapon, ZoomNarrowsTheViewToTheWeaponInHandExceptWhileReloading) {
  const Camera* view = camera->camera();
  player->zoomed = true;
  Run(30);
  EXPECT_FLOAT_EQ(view->fieldOfView, 15.0f);
  sniper->roundsLeft = 1;
  sniper->Reload();
  Run(30);
  EXPECT_FLOAT_EQ(view->fieldOfView, 60.0f) << "a reload drops the scope";
  RunSeconds(sniper->reloadTime);
  Run(30);
  EXPECT_FLOAT_EQ(view->fieldOfView, 15.0f);
  switcher->SwitchTo(1);
  Run(30);
  EXPECT_FLOAT_EQ(view->fieldOfView, 40.0f);
  player->zoomed = false;
  Run(30);
  EXPECT_FLOAT_EQ(view->fieldOfView, 60.0f);
}

// The kick is kept apart from the pitch: it tilts the view at once, by more than about 1.7 degrees
// (a sine of 0.03), then fades without changing the pitch the player set.
TEST_F(Weapon, AShotKicksTheAimUpAndItSettlesBack) {
  const float pitch = camera->pitch();
  ASSERT_TRUE(sniper->Fire());
  EXPECT_GT(camera->camera()->transform().Forward().y, 0.03f);
  RunSeconds(1.5f);
  EXPECT_NEAR(camera->kick(), 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(camera->pitch(), pitch);
}

}  // namespace
