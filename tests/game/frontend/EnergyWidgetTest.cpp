/*
 * Opens the real menu on a chosen number of energy bars and reports the outcome of a video to the
 * energy button's ad handler. The result is handed over directly, so no ad has to run.
 */
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "engine/core/World.h"
#include "game/ads/AdHandler.h"
#include "game/core/SaveManager.h"
#include "game/economy/EnergyManager.h"
#include "platform/clock/WallClock.h"

namespace {

class EnergyWidget : public FrontendFixture {
 protected:
  static constexpr int kMenu = 1;
  // The shipped menu, opened on a record of `bars` whose period has just begun.
  void OpenMenuWith(int bars) {
    SaveState& state = SaveManager::Instance().state;
    state.remainingEnergyBars = bars;
    state.isPlayingFirstTime = false;
    state.lastChestOpenned = platform::WallClock::NowTicks();
    // Saved before the load, so the scene opens on this record.
    SaveManager::Instance().Save();
    ASSERT_TRUE(SceneManager::LoadScene(kMenu));
    engine.Step(1.0f / 60.0f, false);
  }
  static AdHandler* VideoButton() {
    for (AdHandler* handler : FindObjectsOfType<AdHandler>(true)) {
      if (handler->entity().name == "Energy Video") return handler;
    }
    return nullptr;
  }
};

TEST_F(EnergyWidget, AFinishedVideoFromTheEnergyButtonPaysTheEnergyReward) {
  OpenMenuWith(5);
  EnergyManager& energy = EnergyManager::Instance();
  ASSERT_TRUE(energy.fillBarTransform);
  EXPECT_EQ(energy.totalFillBars.size(), 8u);
  AdHandler* video = VideoButton();
  ASSERT_NE(video, nullptr);
  video->RewardCallbackHandler(AdShowResult::Skipped);
  EXPECT_EQ(SaveManager::Instance().state.remainingEnergyBars, 5);
  // The reward is two bars, 5 + 2 = 7, which fits within the eight bars of the display.
  video->RewardCallbackHandler(AdShowResult::Finished);
  EXPECT_EQ(SaveManager::Instance().state.remainingEnergyBars, 7);
  // The timer keeps its own count, which must agree with the record.
  EXPECT_EQ(energy.energyTimer.RemainingEnergyBars(), 7);
}

}  // namespace
