/*
 * Follows the sniper scope through the things that show or hide it: the zoom button, reloading, a
 * weapon switch, the final shot and a failed mission. The zoom choice is kept apart from what is
 * drawn, so the scope can vanish for a while and return without another press. After a change the
 * tests run a frame before they look, since the rig updates its view then.
 */
#include "RigFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/mission/GameManager.h"
#include "game/weapons/ScopeSlider.h"
#include "game/weapons/ZoomState.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/Ironsights.h"

namespace {

class Scope : public RigFixture {
 protected:
  // A rig whose sniper rifle is upgraded to a zoom of 3 (a 20-degree view).
  Scope() {
    WeaponsList& list = *primary();
    // The read comes first because it creates the actual value that the next line overwrites. Both
    // precede SpawnRig, which derives the view from it: 60 / 3 = 20 degrees.
    save.GetWeaponZoomActualValue(list, 0);
    save.SetWeaponZoomActualValue(list, 0, 3.0f);
    SpawnRig();
  }
  // Passing true finds the component even while its entity is inactive.
  ZoomState& zoom() const { return *rig->GetInChildren<ZoomState>(true); }
  bool scopeShown() const { return setup().sniperScope.scopeImage->entity().activeSelf(); }
  bool weaponDrawn() const { return setup().sniperScope.weaponCamera->entity().activeSelf(); }
  bool zoomed() const { return rig->Get<FpsPlayer>()->zoomed; }
  ScopeSlider& slider() const { return *rig->GetInChildren<ScopeSlider>(true); }
  void PressZoom() {
    zoom().ZoomButtonDown();
    Run(1);
  }
  void SwitchTo(int slot) {
    // The mission and the switcher each hold the weapon in hand, so both are told about the
    // change.
    GameManager::Instance().weaponInOrder = slot;
    switcher().SwitchTo(slot);
    Run(1);
  }
};

TEST_F(Scope, TheZoomButtonSwitchesBetweenTheScopeAndTheHeldRifle) {
  EXPECT_FALSE(scopeShown());
  EXPECT_TRUE(weaponDrawn());
  PressZoom();
  EXPECT_TRUE(zoomed());
  EXPECT_TRUE(scopeShown());
  EXPECT_FALSE(weaponDrawn());
  EXPECT_TRUE(slider().scopeSlider->entity().activeSelf());
  PressZoom();
  EXPECT_FALSE(zoomed());
  EXPECT_FALSE(scopeShown());
  EXPECT_TRUE(weaponDrawn());
}

TEST_F(Scope, TheSliderRunsFromAWideViewToTheUpgradedZoomAndSetsTheView) {
  Slider& bar = *slider().scopeSlider;
  // The bar holds the field of view with its sign flipped, so moving towards the maximum narrows
  // the view: -55 is the wide end and -20 the upgraded zoom, where it starts. Setting -40
  // therefore gives a view of 40 degrees.
  EXPECT_FLOAT_EQ(bar.minValue, -55.0f);
  EXPECT_FLOAT_EQ(bar.maxValue, -20.0f);
  EXPECT_FLOAT_EQ(bar.value(), -20.0f);
  bar.SetValue(-40.0f);  // the slider's own listener in the rig
  EXPECT_FLOAT_EQ(WeaponIn(1).zoomedFieldOfView, 40.0f);
  EXPECT_FLOAT_EQ(slider().sniperZoomMax, -40.0f);
}

TEST_F(Scope, ReloadingTheRifleInHandAndTheFinalShotHideTheScope) {
  PressZoom();
  // The flag is set directly, so no real reload has to play out. Clearing it brings the scope back
  // without a press, because the zoom state was kept.
  rig->GetInChildren<Ironsights>()->reloading = true;
  Run(1);
  EXPECT_FALSE(scopeShown());
  rig->GetInChildren<Ironsights>()->reloading = false;
  Run(1);
  EXPECT_TRUE(scopeShown());

  SwitchTo(2);
  EXPECT_FALSE(scopeShown());
  EXPECT_FALSE(slider().scopeSlider->entity().activeSelf()) << "the slider went with the scope";
  PressZoom();  // toggled with the rifle in hand: the state changes, the scope stays off
  EXPECT_FALSE(zoom().IsZoom());
  EXPECT_FALSE(scopeShown());
  // The zoom was still on after the switch, so the first press turned it off and this one turns it
  // on again. The scope appears once slot 1 is back in hand.
  PressZoom();
  SwitchTo(1);
  EXPECT_TRUE(scopeShown());

  GameManager::Instance().isFired = true;  // the bullet camera's shot, whatever isLastEnemy reads now
  Run(1);
  EXPECT_FALSE(scopeShown());
}

TEST_F(Scope, AFailedMissionTakesTheScopeDownForTheLevelEndCamera) {
  PressZoom();
  ASSERT_TRUE(scopeShown());
  // The zoom is still on here, so the failure flag alone takes the scope down.
  GameManager::Instance().isLevelFailed = true;
  Run(1);
  EXPECT_FALSE(scopeShown());
}

}  // namespace
