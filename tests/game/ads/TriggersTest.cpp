/*
 * Covers the scene components around the manager: panels that make room for a banner, handlers
 * that act at a chosen moment, and scene loaders. Panels learn of banners in two ways, by
 * listening while enabled and by looking at the manager's position when they are enabled. Handlers
 * and loaders measure their delays in game time, so the tests step frames of 0.1 s and change the
 * time scale to tell it from real time. The scene tests load by build index from the fixtures
 * folder.
 */
#include "AdsFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdHandler.h"
#include "game/ads/AffectedByBanner.h"
#include "game/ads/BannerPanelAnimator.h"

namespace {

class Triggers : public AdsTest {
 protected:
  Triggers() { manager = &StartedManager(); }
  // A panel with its banner controller and `AffectedByBanner`, inactive until shown.
  Entity* Panel() {
    // Kept inactive while it is put together, so `myAnimator` is set before the first enabling
    // looks for a banner. With a slide of 0 seconds the offset reaches its end at once and can be
    // read without a step.
    Entity* panel = CreateEntity("Panel");
    panel->SetActive(false);
    panel->Add<RectTransform>();
    auto* animator = panel->Add<BannerPanelAnimator>();
    animator->slideSeconds = 0;
    panel->Add<AffectedByBanner>()->myAnimator = animator;
    return panel;
  }
  AdsManager* manager = nullptr;
};

TEST_F(Triggers, APanelMovesForTopAndBottomBannersOnlyAndStopsListeningWhenHidden) {
  Entity* panel = Panel();
  auto* animator = panel->Get<BannerPanelAnimator>();
  manager->FncShowBanner({}, BannerTypes::Simple, BannerPositions::TopLeft);
  Step();
  panel->SetActive(true);  // a top-left banner: enabling looks at Top and Bottom only
  EXPECT_EQ(animator->offset().y, 0);
  // The same banner again, but now the panel is listening, and a listener does count the corner
  // positions as top or bottom.
  manager->FncShowBanner({}, BannerTypes::Simple, BannerPositions::TopLeft);
  EXPECT_EQ(animator->currentStateName(), "TopBannerShow");
  EXPECT_LT(animator->offset().y, 0);

  manager->FncShowBanner({}, BannerTypes::Simple, BannerPositions::Center);
  EXPECT_EQ(animator->currentStateName(), "TopBannerShow");  // centre moves nothing
  manager->FncShowBanner({}, BannerTypes::Simple, BannerPositions::BottomRight);
  EXPECT_EQ(animator->currentStateName(), "BottomBannerShow");
  EXPECT_GT(animator->offset().y, 0);
  manager->FncHideBanner();
  EXPECT_EQ(animator->currentStateName(), "BottomBannerHide");
  EXPECT_EQ(animator->offset().y, 0);

  // A hidden panel hears nothing, so its state stays at the bottom one until it is enabled and
  // catches up.
  panel->SetActive(false);
  manager->FncShowBanner({}, BannerTypes::Simple, BannerPositions::Top);
  EXPECT_EQ(animator->currentStateName(), "BottomBannerHide");
  panel->SetActive(true);  // the manager's position is Top now
  EXPECT_EQ(animator->currentStateName(), "TopBannerShow");
}

TEST_F(Triggers, ThePanelsOffsetSurvivesAnotherPlacementOfIt) {
  Entity* panel = Panel();
  auto* rect = panel->Get<RectTransform>();
  panel->SetActive(true);
  manager->FncShowBanner({}, BannerTypes::Simple, BannerPositions::Top);
  Step();
  // A top banner pushes the panel down, a negative y, so the sign is turned to get the room as a
  // positive height.
  const float room = -panel->Get<BannerPanelAnimator>()->offset().y;
  ASSERT_GT(room, 0);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -room);
  rect->anchoredPosition = {0, 200};  // a portrait layout places the panel again
  Step();
  // The offset is added to the new place instead of being overwritten by it: with a room of 50 the
  // panel goes to 150, and back to 200 once the banner is hidden.
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 200 - room);
  manager->FncHideBanner();
  Step();
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 200);
}

TEST_F(Triggers, AHandlerActsAtItsMomentAndItsDelayWaitsForGameTime) {
  struct Case {
    AdHandler::ActionTypes moment;
    float delay;
  };
  for (const Case& c : {Case{AdHandler::ActionTypes::Enabled, 0}, Case{AdHandler::ActionTypes::Enabled, 2},
                        Case{AdHandler::ActionTypes::Disabled, 0}, Case{AdHandler::ActionTypes::Click, 0}}) {
    // Packs both values into one number for the failure message: moment 1 with a delay of 2 reads
    // as 12.
    SCOPED_TRACE(static_cast<int>(c.moment) * 10 + static_cast<int>(c.delay));
    // Each case has to start without a view, since a view is the sign that the handler acted.
    manager->FncDestroyBanner();
    Entity* e = CreateEntity("Pause Panel");
    e->SetActive(false);
    auto* handler = e->Add<AdHandler>();
    handler->AdType = AdTypes::Banner;
    handler->ActionType = c.moment;
    handler->ActionDelay = c.delay;
    // Stops game time before the handler is triggered, as a pause panel does.
    Time::SetTimeScale(0);
    e->SetActive(true);
    if (c.moment == AdHandler::ActionTypes::Disabled) e->SetActive(false);
    if (c.moment == AdHandler::ActionTypes::Click) handler->OnPointerClick({});
    Step(30);
    // After 3 s of frames with game time stopped, a handler without a delay has acted and the one
    // with 2 s has not. The next 30 frames at scale 1 give it 3 s, enough to act.
    EXPECT_EQ(manager->admobBannerView != nullptr, c.delay == 0);
    Time::SetTimeScale(1);
    Step(30);
    EXPECT_NE(manager->admobBannerView, nullptr);
    Destroy(e);
  }
}

TEST_F(Triggers, AHandlerWithoutAnAdOnlyRunsItsListenersAndAVideoButtonShowsOnlyWithAVideoReady) {
  Entity* root = Instantiate(*Template(
      "prefabs/handlers.json",
      {{"name", "Root"},
       {"children",
        {{{"name", "Counter"}, {"id", "counter"}, {"components", {{{"type", "RewardCounter"}}}}},
         {{"name", "Plain"},
          {"components",
           {{{"type", "AdHandler"},
             {"EventFunctions",
              {{{"target", {{"ref", "counter"}}}, {"component", "RewardCounter"}, {"operation", "Pay"}}}}}}}},
         {{"name", "Video"}, {"components", {{{"type", "AdHandler"}, {"AdType", "Rewarded"}}}}}}}}));
  auto* counter = root->children()[0]->Get<RewardCounter>();
  // No ad type is set here, so the click runs the listener and leaves the screen empty.
  root->children()[1]->Get<AdHandler>()->OnPointerClick({});
  EXPECT_EQ(counter->paid, 1);
  EXPECT_EQ(screen().current(), nullptr);

  Entity* video = root->children()[2];
  EXPECT_TRUE(video->activeSelf());
  video->Get<AdHandler>()->OnPointerClick({});  // the AdMob video is up
  // Availability is looked at when the handler is enabled, so the button is switched off and on to
  // make it look again.
  video->SetActive(false);
  video->SetActive(true);
  EXPECT_TRUE(video->activeSelf());  // Corvad still has one ready
  video->Get<AdHandler>()->OnPointerClick({});
  WatchAndClose();
  video->SetActive(false);
  video->SetActive(true);
  EXPECT_TRUE(video->activeSelf());  // a new AdMob video loaded meanwhile
}

TEST_F(Triggers, ASceneChangeWhileAVideoIsUpKeepsTheManagerAndBringsTimeBack) {
  manager->FncShowRewarded({});
  Step();
  EXPECT_TRUE(engine.paused(Engine::PauseReason::Overlay));
  // The scene is replaced while the overlay pause is held. The manager must outlive the change, or
  // the close would find nobody to lift the pause.
  ASSERT_TRUE(SceneManager::LoadScene(1));
  EXPECT_EQ(AdsManager::Instance(), manager);
  screen().Skip();
  Step(2);
  EXPECT_FALSE(engine.paused(Engine::PauseReason::Overlay));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Triggers, ASceneLoaderLoadsOnItsFirstFrameOrAfterItsDelayOfGameTime) {
  ASSERT_TRUE(SceneManager::LoadScene(0));
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);

  ASSERT_TRUE(SceneManager::LoadScene(2));
  // Ten frames are 1 s, too early for this scene's loader; 15 more make 2.5 s, by which time it
  // has moved on to scene 1.
  Step(10);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
  Step(15);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

}  // namespace
