/*
 * Drives AdsManager against the simulated networks and checks its start-up, its banners and its
 * full-screen ads. A test calls the manager, steps the engine so the networks can answer, then
 * reads the outcome from the ad screen, the captured log or the listener's calls. The step
 * matters: a new banner is reported after it has loaded, while a change to a loaded one is
 * reported within the call. Fixtures with fill=0 replay the same calls with no ad to be had.
 */
#include "AdsFixture.h"
#include "game/ads/ProductInfo.h"

namespace {

using BannerCall = std::pair<BannerPositions, bool>;

class AdsManagerStartUp : public AdsTest {};

TEST_F(AdsManagerStartUp, IsMadeFromItsTemplateOnceAndStartsTheNetworksOncePerRun) {
  AdsManager* manager = AdsManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(AdsManager::Instance(), manager);
  ASSERT_NE(manager->entity().parent(), nullptr);
  EXPECT_EQ(manager->entity().parent()->name, AdsManager::kHolderName);
  EXPECT_TRUE(Logged("Parent is AdsManagerHolder"));
  // The networks start on a frame after the manager is made, not inside Instance, so the state
  // below can be read only after a step.
  Step();
  EXPECT_TRUE(AdRuntime::Current().isInitialized);
  EXPECT_EQ(AdRuntime::Current().admob().appId(), ProductInfo::TestAdmobAppId);
  EXPECT_TRUE(AdRuntime::Current().corvad().isInitialized());
  EXPECT_TRUE(AdRuntime::Current().corvad().testMode());
  EXPECT_EQ(manager->admobInterstitialSplash->unitId(), ProductInfo::TestAdmobInterstitialId);

  // Compares addresses: a second initialisation must keep the interstitial already loaded instead
  // of requesting another.
  const auto* firstInterstitial = manager->admobInterstitial.get();
  manager->FncInitializeAdNetworks();
  EXPECT_EQ(manager->admobInterstitial.get(), firstInterstitial);

  // An extra manager placed in the scene neither takes over as the instance nor loads ads of its
  // own.
  auto* second = CreateEntity("Another")->Add<AdsManager>();
  Step();
  EXPECT_EQ(AdsManager::Instance(), manager);
  EXPECT_EQ(second->admobInterstitial, nullptr);
}

TEST_F(AdsManagerStartUp, AQuittingGameMakesNoManager) {
  AdRuntime::Current().isApplicationQuitting = true;
  EXPECT_EQ(AdsManager::Instance(), nullptr);
}

// Records what panels would hear from the manager, in order, as pairs of position and on or off.
// The base constructor has already configured the networks with the given settings when the
// manager is started here.
class Banners : public AdsTest {
 protected:
  explicit Banners(std::string settings = "fill=1,latency=0,fail=0,seed=1") : AdsTest(std::move(settings)) {
    manager = &StartedManager();
    manager->AddBannerListener([this](BannerPositions p, bool on) { calls.emplace_back(p, on); });
  }
  // Points into the screen's own list, so ask again after a call that may replace the banner
  // instead of keeping the result. Null means that the screen holds no banner.
  const platform::adsim::BannerStrip* Strip() const {
    const auto& banners = AdRuntime::Current().screen().banners();
    return banners.empty() ? nullptr : &banners.front();
  }
  AdsManager* manager = nullptr;
  std::vector<BannerCall> calls;
};

TEST_F(Banners, ShowLoadsOnceThenShowsMovesHidesAndDestroysTheSameView) {
  manager->FncShowBanner({}, BannerTypes::Adaptive, BannerPositions::Top);
  const auto* view = manager->admobBannerView.get();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(calls.empty());  // not before it has loaded
  Step();
  EXPECT_EQ(calls, (std::vector<BannerCall>{{BannerPositions::Top, true}}));
  ASSERT_NE(Strip(), nullptr);
  EXPECT_TRUE(Strip()->visible);
  EXPECT_EQ(Strip()->y, 0);
  EXPECT_EQ(Strip()->width, screen().width());

  // Same type, new position: the loaded view is moved, so its address stays and the listener hears
  // of it without a step.
  manager->FncShowBanner({}, BannerTypes::Adaptive, BannerPositions::Bottom);
  EXPECT_EQ(manager->admobBannerView.get(), view);
  EXPECT_EQ(calls.back(), (BannerCall{BannerPositions::Bottom, true}));  // at once
  // The strip's lower edge meets the bottom of the screen, y being measured from the top.
  EXPECT_FLOAT_EQ(Strip()->y + Strip()->height, screen().height());

  manager->FncHideBanner();
  EXPECT_FALSE(Strip()->visible);
  EXPECT_EQ(calls.back(), (BannerCall{BannerPositions::Bottom, false}));
  manager->FncShowBanner({}, BannerTypes::Adaptive, BannerPositions::Bottom);
  EXPECT_EQ(manager->admobBannerView.get(), view);
  EXPECT_TRUE(Strip()->visible);

  // Another type cannot reuse the view, so a new one is made and has to load before it is
  // reported.
  manager->FncShowBanner({}, BannerTypes::Simple, BannerPositions::Center);
  EXPECT_NE(manager->admobBannerView.get(), view);
  Step();
  EXPECT_EQ(screen().banners().size(), 1u);  // the old view went
  EXPECT_EQ(calls.back(), (BannerCall{BannerPositions::Center, true}));
  EXPECT_LT(Strip()->width, screen().width());
  // Centred by its own height: on a screen 800 high, a strip of 50 would sit at y 375.
  EXPECT_FLOAT_EQ(Strip()->y, (screen().height() - Strip()->height) / 2);

  manager->FncDestroyBanner();
  EXPECT_EQ(manager->delegateShowBanner, nullptr);
  EXPECT_TRUE(screen().banners().empty());
  // Destroying a banner tells listeners that it is off at its last position, so panels can move
  // back.
  EXPECT_EQ(calls.back(), (BannerCall{BannerPositions::Center, false}));
}

// Hiding and destroying without a view must be harmless and silent. A list naming just Corvad then
// yields no view, whereas the empty lists in the other banner tests do get an AdMob one.
TEST_F(Banners, OnlyAdmobServesBannersAndNothingHappensBeforeOneWasRequested) {
  manager->FncHideBanner();
  manager->FncDestroyBanner();
  manager->FncShowBanner({AdNetworks::Corvad}, BannerTypes::Adaptive, BannerPositions::Top);
  Step();
  EXPECT_EQ(manager->admobBannerView, nullptr);
  EXPECT_TRUE(calls.empty());
}

class BannersWithoutFill : public Banners {
 protected:
  BannersWithoutFill() : Banners("fill=0,latency=0,fail=0") {}
};

TEST_F(BannersWithoutFill, AFailedBannerLeavesNoStripAndTellsThePanelsItIsOff) {
  manager->FncShowBanner({}, BannerTypes::Smart, BannerPositions::Top);
  Step();
  EXPECT_TRUE(Logged("HandleFailedToReceiveAd event received with message: No fill"));
  // The one call is an off at the requested position, with no on before it. The screen still lists
  // a strip, but a hidden one, which is why Strip can be read below.
  EXPECT_EQ(calls, (std::vector<BannerCall>{{BannerPositions::Top, false}}));
  EXPECT_FALSE(Strip()->visible);
}

class FullScreenAds : public AdsTest {};

TEST_F(FullScreenAds, TheFirstReadyNetworkInPreferenceOrderIsShownAndReloadedAfterClosing) {
  AdsManager& manager = StartedManager();
  manager.FncShowInterstitial({AdNetworks::Corvad, AdNetworks::Admob});
  EXPECT_TRUE(Logged("delegateShowInterstitial = ShowCorvadInterstitial"));
  ASSERT_NE(screen().current(), nullptr);
  EXPECT_EQ(screen().current()->network, "Corvad");
  // Waits out the delay before an interstitial may be closed, in frames of 0.1 s: a delay of 5 s
  // would give 50 frames and one to spare.
  Step(static_cast<int>(platform::adsim::SimulatedNetwork::kCloseDelaySeconds / 0.1) + 1);
  screen().Close();
  Step(2);

  const auto* first = manager.admobInterstitial.get();
  manager.FncShowInterstitial({AdNetworks::Admob, AdNetworks::Corvad});
  EXPECT_TRUE(Logged("delegateShowInterstitial = ShowAdmobInterstitial"));
  EXPECT_EQ(screen().current()->network, "AdMob");
  Step();
  EXPECT_TRUE(engine.paused(Engine::PauseReason::Overlay));
  Step(static_cast<int>(platform::adsim::SimulatedNetwork::kCloseDelaySeconds / 0.1) + 1);
  screen().Close();
  Step(2);
  EXPECT_FALSE(engine.paused(Engine::PauseReason::Overlay));
  EXPECT_TRUE(Logged("HandleInterstitialClosed event received"));
  // A shown interstitial is used up; closing it puts a newly loaded object in its place, ready for
  // the next call.
  EXPECT_NE(manager.admobInterstitial.get(), first);
  EXPECT_TRUE(manager.admobInterstitial->IsLoaded());

  manager.FncShowInterstitialSplash({AdNetworks::Corvad});
  EXPECT_TRUE(Logged("delegateShowInterstitialSplash = ShowCorvadInterstitial"));
}

class FullScreenAdsWithoutFill : public AdsTest {
 protected:
  FullScreenAdsWithoutFill() : AdsTest("fill=0,latency=0,fail=0") {}
};

TEST_F(FullScreenAdsWithoutFill, NothingReadyShowsNothingAndLogsEachNetwork) {
  AdsManager& manager = StartedManager();
  manager.FncShowInterstitial({AdNetworks::Admob, AdNetworks::Corvad});
  // One line for each network tried, so both were asked before the manager gave up.
  EXPECT_EQ(Count("delegateShowInterstitial = null"), 2);
  EXPECT_EQ(screen().current(), nullptr);
  EXPECT_FALSE(manager.FncCheckRewardedAvailable({}));
}

}  // namespace
