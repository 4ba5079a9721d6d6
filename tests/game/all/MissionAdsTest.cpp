// The mission scenes carry the ad triggers: a banner on the pause panel with the panel
// moved out of its way, an interstitial at mission end and the double-cash video on the
// completion panel, paid through the controller.
#include <gtest/gtest.h>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"
#include "game/ads/AdHandler.h"
#include "game/ads/AdRuntime.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BannerPanelAnimator.h"
#include "game/all/GameTypes.h"
#include "game/core/SaveManager.h"
#include "game/mission/GameManager.h"
#include "platform/TempFolder.h"
#include "platform/adsim/SimulatedNetwork.h"
#include "support/GameTypesOnce.h"

namespace {

// Loads the real mission scene with scripted ads. The networks are configured before the scene is
// loaded, so its first requests already meet these settings; the five frames then let the scene
// start and the ads load.
class MissionAds : public ::testing::Test {
 protected:
  MissionAds() {
    RegisterGameTypesOnce();
    InstallEngineServices(engine);
    platform::adsim::AdSimSettings settings;
    settings.Apply("fill=1,latency=0,fail=0,seed=2");
    AdRuntime::Current().Configure(settings, false);
    EXPECT_TRUE(SceneManager::LoadScene(2));
    Step(5);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 30.0f, false);
  }
  platform::adsim::AdScreen& screen() { return AdRuntime::Current().screen(); }
  // Looks a child up by its path under the HUD; null when the HUD or the child is not there.
  Entity* Hud(const std::string& path) {
    Entity* hud = FindEntity("Mission HUD");
    return hud ? hud->FindChild(path) : nullptr;
  }
  // Waits for the length of a video in frames of 1/30 s: 15 s would be 452 frames with the two
  // spare. That wait serves for the interstitial too.
  void SeeTheAdOut() {
    Step(static_cast<int>(platform::adsim::SimulatedNetwork::kVideoSeconds * 30) + 2);
    screen().Close();
    Step(2);
  }

  platform::testing::TempFolder dataFolder;
  Engine engine{Engine::Options{.dataFolder = dataFolder.Path()}};
  LogCapture log;
};

TEST_F(MissionAds, ThePausePanelShowsATopBannerAndMovesClearOfIt) {
  GameManager& game = GameManager::Instance();
  auto* panel = Hud("Level Paused Canvas/Panel")->Get<BannerPanelAnimator>();
  game.PuaseLevel();
  // Three frames are enough for the banner to load and the panel to start moving, so the test asks
  // just for a negative offset. After resuming, 12 frames (0.4 s) let the panel slide fully back
  // to 0.
  Step(3);
  ASSERT_FALSE(screen().banners().empty());
  const auto& strip = screen().banners().front();
  EXPECT_TRUE(strip.visible);
  EXPECT_EQ(strip.y, 0);
  EXPECT_EQ(panel->currentStateName(), "TopBannerShow");
  EXPECT_LT(panel->offset().y, 0);

  game.LevelResume();
  Step(12);
  EXPECT_FALSE(screen().banners().front().visible);
  EXPECT_EQ(panel->currentStateName(), "TopBannerHide");
  EXPECT_EQ(panel->offset().y, 0);
}

TEST_F(MissionAds, MissionEndShowsAnInterstitialAndTheVideoDoublesTheMissionCash) {
  GameManager& game = GameManager::Instance();
  SaveManager& save = SaveManager::Instance();
  while (!game.isLevelCompeted) game.LevelComplete();
  // Read after completion, so what the mission itself paid is already in it. The video then adds
  // twice the mission cash: with 500 saved and a mission worth 100, the total becomes 700.
  const int paid = save.state.cash;
  const int missionCash = game.totalCashReward;
  ASSERT_GT(missionCash, 0);
  // The interstitial does not come up within the completion call; a third of a second of frames
  // brings it.
  Step(10);
  ASSERT_NE(screen().current(), nullptr);
  EXPECT_FALSE(screen().current()->video);  // the interstitial
  SeeTheAdOut();

  Entity* button = Hud("Level Complete Canvas/Panel/Double Reward");
  ASSERT_TRUE(button->activeInHierarchy());
  button->Get<AdHandler>()->OnPointerClick({});
  ASSERT_NE(screen().current(), nullptr);
  EXPECT_TRUE(screen().current()->rewarded);
  SeeTheAdOut();
  EXPECT_EQ(save.state.cash, paid + 2 * missionCash);
  EXPECT_FALSE(button->activeSelf());  // one video, one payment
  // The ad's overlay pause and the time scale are separate: closing the ad lifts the first and
  // must leave the second at 0.
  EXPECT_EQ(Time::timeScale(), 0.0f);  // the panel keeps the world frozen, as before the ads
  EXPECT_FALSE(engine.paused(Engine::PauseReason::Overlay));
}

TEST_F(MissionAds, ASkippedVideoPaysNothingAndTheButtonStays) {
  GameManager& game = GameManager::Instance();
  SaveManager& save = SaveManager::Instance();
  while (!game.isLevelCompeted) game.LevelComplete();
  Step(10);
  // The interstitial has to be closed first, as the screen holds one ad at a time and the video
  // could not show over it.
  SeeTheAdOut();
  const int paid = save.state.cash;
  Entity* button = Hud("Level Complete Canvas/Panel/Double Reward");
  button->Get<AdHandler>()->OnPointerClick({});
  // A third of a second into the video, so the skip comes before its end and earns nothing.
  Step(10);
  screen().Skip();
  Step(3);
  EXPECT_EQ(save.state.cash, paid);
  // Unlike after a paid video, the button stays, so the player can try again.
  EXPECT_TRUE(button->activeSelf());
}

}  // namespace
