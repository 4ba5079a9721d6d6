// The ways the menu tops up energy and tells what a video paid: the out-of-energy prompt
// over the empty bars and its dialog, the energy video, and the extra-cash panel after the
// free reward.
#include <string>

#include "MenuScene.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdHandler.h"
#include "game/ads/AdRuntime.h"
#include "game/core/SaveManager.h"
#include "platform/adsim/SimulatedNetwork.h"
#include "platform/clock/WallClock.h"

namespace {

class EnergyTopUp : public MenuScene {
 protected:
  // The menu on a record holding `bars` whose period has just started (no bar is due).
  void Open(int bars, bool adsOff = false) {
    platform::adsim::AdSimSettings settings;
    settings.Apply("fill=1,latency=0,fail=0,seed=5");
    AdRuntime::Current().Configure(settings, adsOff);
    SaveState& state = SaveManager::Instance().state;
    state.isPlayingFirstTime = false;
    state.remainingEnergyBars = bars;
    state.lastChestOpenned = platform::WallClock::NowTicks();
    SaveManager::Instance().Save();
    OpenMenu();
    for (int i = 0; i < 5; ++i) Step();
  }
  void Watch(const std::string& path) {
    Entity* watch = At(path);
    ASSERT_TRUE(watch && watch->activeInHierarchy()) << path;
    watch->Get<AdHandler>()->OnPointerClick({});
    auto& screen = AdRuntime::Current().screen();
    ASSERT_NE(screen.current(), nullptr);
    for (int i = 0; i < platform::adsim::SimulatedNetwork::kVideoSeconds * 60 + 2; ++i) Step();
    screen.Close();
    for (int i = 0; i < 3; ++i) Step();
  }
  int Bars() const { return SaveManager::Instance().state.remainingEnergyBars; }
  static constexpr const char* kPrompt = "Pages/Home/Energy Slot/Energy/Out Of Energy";
  static constexpr const char* kDialog = "Energy Failed";
};

TEST_F(EnergyTopUp, AnEmptyStockOffersTheDialogWhoseVideoPaysTheEnergyReward) {
  Open(0);
  ASSERT_TRUE(At(kPrompt)->activeInHierarchy());
  Press(kPrompt);
  ASSERT_TRUE(At(kDialog)->activeSelf());
  Watch("Energy Failed/Panel/Watch");
  EXPECT_EQ(Bars(), 2);
  EXPECT_FALSE(At(kDialog)->activeSelf());
  EXPECT_FALSE(At(kPrompt)->activeSelf());

  // Play is never refused: with the stock empty again the mission still loads.
  SaveManager::Instance().state.remainingEnergyBars = 0;
  Menu().Play();
  EXPECT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().buildIndex >= 2; }));
}

// Both top-ups lead to the spanky bars, from whichever supply the panel was left on.
TEST_F(EnergyTopUp, TheDialogsSuppliesAndThePlusOpenTheSpankyBars) {
  Open(0);
  Press(kPrompt);
  Press("Energy Failed/Panel/Supplies");
  EXPECT_FALSE(At(kDialog)->activeSelf());
  EXPECT_TRUE(At("Pages/Store/Supplies Panel")->activeInHierarchy());
  EXPECT_EQ(TextAt("Pages/Store/Supplies Panel/Title"), "Spanky Bars");
  Press("Pages/Store/Supplies Panel/Previous");
  EXPECT_EQ(TextAt("Pages/Store/Supplies Panel/Title"), "Radar Cells");
  Press("Pages/Store/Back");
  Press("Pages/Home/Energy Slot/Energy/Add Energy");
  EXPECT_EQ(TextAt("Pages/Store/Supplies Panel/Title"), "Spanky Bars");
  EXPECT_EQ(Menu().transitionManager.desiredMenuPosition.y, -At("Pages")->Get<RectTransform>()->localRect().height());
}

TEST_F(EnergyTopUp, WithoutAdsTheDialogOffersOnlyTheSupplies) {
  Open(0, true);
  Press(kPrompt);
  EXPECT_FALSE(At("Energy Failed/Panel/Watch")->activeSelf());
  EXPECT_TRUE(At("Energy Failed/Panel/Supplies")->activeInHierarchy());
}

// A video trigger becomes the reward receiver when it is shown: the energy video, pressed
// after the free-reward offer was shown and put away, still pays bars and not the offer's cash.
TEST_F(EnergyTopUp, TheEnergyVideoPaysBarsAfterAnotherOfferWasShown) {
  Open(5);
  OpenMenu();  // as back from a mission: the networks have a video ready as the menu opens
  Step();
  EXPECT_FALSE(At(kPrompt)->activeSelf());
  const int cash = SaveManager::Instance().state.cash;
  Press("Pages/Home/Free Reward");
  Press("Video Panel/Offer/Panel/Later");
  Step();
  Watch("Pages/Home/Energy Slot/Energy/Energy Video");
  EXPECT_EQ(Bars(), 7);
  EXPECT_EQ(SaveManager::Instance().state.cash, cash);
}

}  // namespace
