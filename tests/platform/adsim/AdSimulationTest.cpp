/*
 * Drives simulated ad services on a clock the tests control: a load is answered only when Advance
 * has been given enough seconds. Settings parsed from text decide how loads end, and the admob and
 * corvad fronts both show their ads on an AdScreen that a test can skip, close or advance. The
 * usual order is to load, Advance to deliver the answer, show, act on the screen, then Advance
 * again to deliver the closing events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/admob/MobileAds.h"
#include "platform/adsim/AdScreen.h"
#include "platform/adsim/AdSimSettings.h"
#include "platform/adsim/SimulatedNetwork.h"
#include "platform/corvad/CorvadAds.h"

namespace {

using platform::adsim::AdScreen;
using platform::adsim::AdSimSettings;
using platform::adsim::SimulatedNetwork;

// Apply returns something that tests true when it refuses the text, so the false result expected
// here means the settings were accepted.
AdSimSettings Settings(const std::string& text) {
  AdSimSettings settings;
  EXPECT_FALSE(settings.Apply(text)) << text;
  return settings;
}

TEST(AdSimSettings, ReadsCommaOrLineSeparatedPairsAndRefusesBadOnesWhole) {
  // One text mixes the accepted separators: a comma with a space, plain line ends, a comment, a
  // blank line and a carriage return before the line end.
  AdSimSettings settings = Settings("fill=0.25, latency=2\n# a comment\n\nfail=1\r\nseed=99");
  EXPECT_DOUBLE_EQ(settings.fill, 0.25);
  EXPECT_DOUBLE_EQ(settings.latency, 2);
  EXPECT_DOUBLE_EQ(settings.fail, 1);
  EXPECT_EQ(settings.seed, 99u);
  // These cover values out of range, a value that is not a number, a negative seed, an unknown key
  // and a key with no equals sign.
  for (const char* bad : {"fill=1.01", "fill=-0.5", "fail=nan", "latency=4000", "seed=-1", "seed=", "size=3", "fill"}) {
    AdSimSettings kept = settings;
    // Each text begins with a valid fill=0.5, so a parser that stored pairs as it went would leave
    // 0.5 instead of 0.25.
    EXPECT_TRUE(kept.Apply(std::string("fill=0.5,") + bad)) << bad;
    EXPECT_DOUBLE_EQ(kept.fill, 0.25) << bad;  // nothing of a refused text is taken
  }
}

// The answers a network gives to `requests` loads, as "ok", "No fill" or "Network error".
std::vector<std::string> Answers(const AdSimSettings& settings, int requests) {
  SimulatedNetwork network("AdMob", settings, std::make_shared<AdScreen>());
  std::vector<std::string> answers;
  for (int i = 0; i < requests; ++i) {
    network.Request([&](std::optional<std::string> error) { answers.push_back(error.value_or("ok")); });
  }
  // Half the latency must not be enough, and the full latency added below takes the total to 1.5
  // times, past the due time. With latency 0 the answers may arrive on this first call, hence the
  // exception in the check.
  network.Advance(settings.latency * 0.5);
  EXPECT_TRUE(answers.empty() || settings.latency == 0);  // nothing before the latency
  network.Advance(settings.latency);
  return answers;
}

TEST(SimulatedNetwork, AnswersAfterTheLatencyTheSameWayForTheSameSeed) {
  const AdSimSettings mixed = Settings("fill=0.5,fail=0.2,latency=1,seed=3");
  const std::vector<std::string> first = Answers(mixed, 40);
  ASSERT_EQ(first.size(), 40u);
  EXPECT_EQ(Answers(mixed, 40), first);
  // Forty answers make it very unlikely that two seeds give the same sequence by chance.
  EXPECT_NE(Answers(Settings("fill=0.5,fail=0.2,latency=1,seed=4"), 40), first);
  EXPECT_GT(std::count(first.begin(), first.end(), "ok"), 0);
  EXPECT_GT(std::count(first.begin(), first.end(), "No fill"), 0);
  EXPECT_EQ(Answers(Settings("fill=0,fail=0"), 5), std::vector<std::string>(5, "No fill"));
  // A failure wins over a fill: with both at 1, each load ends in a network error.
  EXPECT_EQ(Answers(Settings("fill=1,fail=1"), 5), std::vector<std::string>(5, "Network error"));
  EXPECT_EQ(Answers(Settings("fill=1,fail=0,latency=0"), 5), std::vector<std::string>(5, "ok"));
}

TEST(SimulatedNetwork, ANetworkThatIsNeverAdvancedNeverAnswers) {
  auto screen = std::make_shared<AdScreen>();
  admob::MobileAds admob(Settings("fill=1,latency=0"), screen);
  auto ad = admob.CreateInterstitialAd("unit");
  bool loaded = false;
  ad->OnAdLoaded = [&] { loaded = true; };
  ad->LoadAd(admob::AdRequest::Builder().Build());
  EXPECT_FALSE(loaded);  // events wait for the game thread's delivery
  // Zero seconds is enough because the latency is 0, but the call itself is still needed to run
  // the callback.
  admob.Advance(0);
  EXPECT_TRUE(loaded);
}

TEST(AdmobBanner, SizesFollowTheScreenAndPositionsPlaceTheStrip) {
  auto screen = std::make_shared<AdScreen>();
  screen->SetSize(1280, 720);  // density 2
  admob::MobileAds admob(Settings("fill=1,latency=0"), screen);
  // At density 2 the 320 x 50 dp banner covers 640 x 100 pixels. Bottom right therefore puts its
  // corner at x = 1280 - 640 = 640 and y = 720 - 100 = 620.
  auto simple = admob.CreateBannerView("unit", admob::AdSize::Banner(), admob::AdPosition::BottomRight);
  EXPECT_FLOAT_EQ(simple->GetWidthInPixels(), 640);
  EXPECT_FLOAT_EQ(simple->GetHeightInPixels(), 100);
  // The screen lists the strip as soon as the view is created, before any load, so its place can
  // be checked while it is still hidden.
  const auto& strip = screen->banners().front();
  EXPECT_FLOAT_EQ(strip.x, 640);
  EXPECT_FLOAT_EQ(strip.y, 620);
  EXPECT_FALSE(strip.visible);  // not before it has loaded
  simple->LoadAd({});
  admob.Advance(0);
  EXPECT_TRUE(screen->banners().front().visible);
  simple->Hide();
  EXPECT_FALSE(screen->banners().front().visible);
  simple->Destroy();
  EXPECT_TRUE(screen->banners().empty());

  // 640 dp at density 2 is 1280 pixels, and 15% of 360 dp is 54 dp, or 108 pixels.
  auto adaptive = admob.CreateBannerView("unit", admob::AdSize::AnchoredAdaptive(640), admob::AdPosition::Top);
  EXPECT_FLOAT_EQ(adaptive->GetWidthInPixels(), 1280);
  EXPECT_FLOAT_EQ(adaptive->GetHeightInPixels(), 108);  // 15% of 360 dp
  // The adaptive banner is still on the screen, so this one is read from the back of the list. Its
  // 32 dp make 64 pixels, and centring gives y = (720 - 64) / 2 = 328.
  auto smart = admob.CreateBannerView("unit", admob::AdSize::SmartBanner(), admob::AdPosition::Center);
  EXPECT_FLOAT_EQ(smart->GetHeightInPixels(), 64);  // 32 dp on a short screen
  EXPECT_FLOAT_EQ(screen->banners().back().y, (720 - 64) / 2.0f);
}

TEST(AdmobRewarded, TheRewardComesBeforeTheCloseAndASkipEarnsNothing) {
  auto screen = std::make_shared<AdScreen>();
  admob::MobileAds admob(Settings("fill=1,latency=0,fail=0"), screen);
  for (bool watch : {true, false}) {
    std::vector<std::string> events;
    auto ad = admob.CreateRewardedAd("unit");
    ad->OnUserEarnedReward = [&](double, const std::string&) { events.push_back("reward"); };
    ad->OnAdClosed = [&] { events.push_back("closed"); };
    ad->LoadAd({});
    admob.Advance(0);
    ad->Show();
    // While the video runs it can be skipped but not closed. Once kVideoSeconds have passed,
    // skipping is no longer offered and Close ends the ad.
    EXPECT_FALSE(screen->CanClose());
    EXPECT_TRUE(screen->CanSkip());
    if (watch) {
      screen->Advance(SimulatedNetwork::kVideoSeconds);
      EXPECT_FALSE(screen->CanSkip());
      screen->Close();
    } else {
      screen->Skip();
    }
    // What happened on the screen reaches the ad's callbacks through this call, so the recorded
    // order is the order of delivery.
    admob.Advance(0);
    const std::vector<std::string> expected = watch ? std::vector<std::string>{"reward", "closed"} : std::vector<std::string>{"closed"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(screen->current(), nullptr);
  }
}

TEST(Corvad, KeepsItsPlacementsReadyAndReportsEachShowsResult) {
  auto screen = std::make_shared<AdScreen>();
  corvad::CorvadAds corvad(Settings("fill=1,latency=1,fail=0"), screen);
  EXPECT_FALSE(corvad.IsReady());
  corvad.Initialize("", true);
  EXPECT_FALSE(corvad.isInitialized());  // no game id, no start
  corvad.Initialize("game", true);
  EXPECT_FALSE(corvad.IsReady("rewardedVideo"));
  // One second equals the configured latency, so the loads begun by Initialize are answered here,
  // for the default placement and the rewarded one alike.
  corvad.Advance(1);
  ASSERT_TRUE(corvad.IsReady());
  ASSERT_TRUE(corvad.IsReady("rewardedVideo"));

  std::vector<corvad::ShowResult> results;
  auto record = [&](corvad::ShowResult r) { results.push_back(r); };
  corvad.Show("rewardedVideo", record);
  // This failure is recorded during the call, while the first show reports only after Skip and
  // Advance. That is why Failed comes before Skipped in the results.
  corvad.Show("rewardedVideo", record);  // not ready again yet: fails at once
  screen->Skip();
  corvad.Advance(0);
  EXPECT_EQ(results, (std::vector<corvad::ShowResult>{corvad::ShowResult::Failed, corvad::ShowResult::Skipped}));
  // The placement is loading again after the show, and that load takes the full latency of one
  // second.
  corvad.Advance(1);
  ASSERT_TRUE(corvad.IsReady("rewardedVideo"));  // loaded again after the show
  // With this viewer the test calls neither Close nor Skip: letting the video's length pass is
  // enough to finish the show.
  screen->SetViewer(AdScreen::Viewer::WatchEverything);
  corvad.Show("rewardedVideo", record);
  screen->Advance(SimulatedNetwork::kVideoSeconds);
  corvad.Advance(0);
  EXPECT_EQ(results.back(), corvad::ShowResult::Finished);
}

}  // namespace
