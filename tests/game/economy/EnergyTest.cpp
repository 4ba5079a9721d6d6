#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/RestartFixture.h"
#include "game/economy/AdManager.h"
#include "game/economy/EconomyTypes.h"
#include "game/economy/EnergyManager.h"

namespace {

constexpr uint64_t kSecond = platform::WallClock::TicksPerSecond;

// The menu's energy across relaunches of the game, on a clock the tests move.
class Energy : public RestartFixture {
 protected:
  Energy() { RegisterEconomyTypes(); }

  // The home page's widget: eight indicators, the countdown and both top-up buttons,
  // after its first frame.
  EnergyManager& Menu() {
    Entity* widget = CreateEntity("Energy");
    Entity* bars = CreateEntity("Bars", widget);
    for (int i = 0; i < 8; ++i) CreateEntity("Bar", bars);
    EnergyManager* manager = widget->Add<EnergyManager>();
    manager->fillBarTransform = bars;
    manager->timerText = CreateEntity("Countdown", widget)->Add<Text>();
    manager->rewardedVideoButton = CreateEntity("Video", widget)->Add<Button>();
    manager->addEnergyButton = CreateEntity("Add", widget)->Add<Button>();
    Frame();
    return *manager;
  }
  static int ShownBars(const EnergyManager& manager) {
    int shown = 0;
    for (const Ref<Entity>& bar : manager.totalFillBars) shown += bar->activeSelf() ? 1 : 0;
    return shown;
  }
  // A record of `bars` whose period started `secondsAgo` before now, as a menu finds it.
  void StoreBars(int bars, double secondsAgo) {
    Record().remainingEnergyBars = bars;
    Record().isPlayingFirstTime = false;
    Record().lastChestOpenned = now - static_cast<uint64_t>(secondsAgo * kSecond);
    SaveManager::Instance().Save();
  }
};

TEST_F(Energy, AFreshPlayerStartsFullAndPlaySpendsOneBarStartingAPeriod) {
  EnergyManager& energy = Menu();
  EXPECT_EQ(Stored().remainingEnergyBars, 8);
  EXPECT_FALSE(Stored().isPlayingFirstTime);
  EXPECT_EQ(ShownBars(energy), 8);
  EXPECT_EQ(energy.timerText->text, "FULL");
  EXPECT_FALSE(energy.addEnergyButton->interactable);
  EXPECT_FALSE(energy.rewardedVideoButton->entity().activeSelf());

  Advance(60);
  energy.SetEnergyTimer();
  EXPECT_EQ(Stored().remainingEnergyBars, 7);
  EXPECT_EQ(Stored().lastChestOpenned, now);  // the run-out period restarts on the first spend
  EXPECT_EQ(ShownBars(energy), 7);
  Frame();
  EXPECT_EQ(energy.timerText->text, "00:50");
  EXPECT_TRUE(energy.addEnergyButton->interactable);

  Advance(30.5);
  energy.SetEnergyTimer();  // a running period is not restarted by a later spend
  Frame();
  EXPECT_EQ(Stored().remainingEnergyBars, 6);
  EXPECT_EQ(energy.timerText->text, "00:19");
}

TEST_F(Energy, PlayWithNoBarsSpendsNothingAndStillSaves) {
  StoreBars(0, 10);
  EnergyManager& energy = Menu();
  Record().cash = 77;
  energy.SetEnergyTimer();
  EXPECT_EQ(Stored().remainingEnergyBars, 0);
  EXPECT_EQ(Stored().cash, 77);
  EXPECT_EQ(ShownBars(energy), 0);
}

TEST_F(Energy, SpendingBeforeTheMenuStartedCountsFromTheStoredStock) {
  StoreBars(5, 10);
  EnergyManager::Instance().SetEnergyTimer();  // no widget in the scene yet
  EXPECT_EQ(Stored().remainingEnergyBars, 4);
}

TEST_F(Energy, ARunOutPeriodPaysOneBarAndStartsTheNext) {
  StoreBars(5, 10);
  EnergyManager& energy = Menu();
  Advance(39.9);
  Frame();
  EXPECT_EQ(Stored().remainingEnergyBars, 5);
  EXPECT_EQ(energy.timerText->text, "00:00");
  Advance(0.2);
  Frame();
  EXPECT_EQ(Stored().remainingEnergyBars, 6);
  EXPECT_EQ(Stored().lastChestOpenned, now);
  EXPECT_EQ(ShownBars(energy), 6);
}

TEST_F(Energy, TimeAwayPaysOneBarPerWholePeriodUpToTheMaximum) {
  StoreBars(3, 0);
  Menu();
  Restart();
  Advance(125);  // two periods and half of the third while the game was closed
  EnergyManager& energy = Menu();
  EXPECT_EQ(Stored().remainingEnergyBars, 5);
  EXPECT_EQ(energy.timerText->text, "00:25");  // the waited part of the third is kept
  Advance(25.1);
  Frame();
  EXPECT_EQ(Stored().remainingEnergyBars, 6);

  Restart();
  Advance(3 * 86400);
  EnergyManager& afterDays = Menu();
  EXPECT_EQ(Stored().remainingEnergyBars, 8);
  EXPECT_EQ(ShownBars(afterDays), 8);
}

TEST_F(Energy, AClockSetBackPaysNothingAndRestartsThePeriodWithALogLine) {
  StoreBars(4, 20);  // 30 s to the next bar
  EnergyManager& energy = Menu();
  Advance(-3600);
  Frame();
  EXPECT_EQ(Stored().remainingEnergyBars, 4);
  EXPECT_EQ(Stored().lastChestOpenned, now);
  EXPECT_EQ(energy.timerText->text, "00:50");
  EXPECT_TRUE(log.Contains("Energy: the last energy time lies in the future (the clock was set back); the period restarts now"));

  Restart();  // and across a restart: no bar for a period start ahead of the clock
  Advance(-86400);
  Menu();
  EXPECT_EQ(Stored().remainingEnergyBars, 4);
  EXPECT_EQ(Stored().lastChestOpenned, now);
  Advance(50.1);
  Frame();
  EXPECT_EQ(Stored().remainingEnergyBars, 5);  // never locked out
}

TEST_F(Energy, AStockAboveTheMaximumIsCutBackAtStartUpWithALogLine) {
  StoreBars(12, 0);
  EnergyManager& energy = Menu();
  EXPECT_EQ(Stored().remainingEnergyBars, 8);
  EXPECT_EQ(ShownBars(energy), 8);
  EXPECT_TRUE(log.Contains("Energy: the record held 12 bars, more than the 8 a stock holds; cut back to the maximum"));
}

TEST_F(Energy, CreditsAddOneForZeroOrLessAndNeverPassTheMaximum) {
  struct Credit {
    int before;
    int value;
    int after;
  };
  const Credit cases[] = {{5, 0, 6}, {5, -5, 6}, {2, 3, 5}, {7, 3, 8}, {8, 2, 8}, {0, 8, 8}};
  StoreBars(0, 0);
  EnergyManager& energy = Menu();
  for (const Credit& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " on " << c.before);
    energy.energyTimer.SetRemainEnergyBars(c.before);
    Record().remainingEnergyBars = -1;
    energy.AddEnergy(c.value);
    EXPECT_EQ(Stored().remainingEnergyBars, c.after);  // saved in every case
  }
}

TEST_F(Energy, AFinishedRewardedVideoPaysTheRewardWhateverItsArgument) {
  StoreBars(5, 0);
  EnergyManager& energy = Menu();
  AdManager::Instance().RewardedAdCompleteHandler(-40);
  EXPECT_EQ(Stored().remainingEnergyBars, 7);
  EXPECT_EQ(ShownBars(energy), 7);
  AdManager::Instance().RewardedAdCompleteHandler(0);
  EXPECT_EQ(Stored().remainingEnergyBars, 8);
}

TEST(EnergyCountdown, ShowsMinutesAndSecondsWithinTheHour) {
  struct Shown {
    float secondsLeft;
    const char* text;
  };
  const Shown cases[] = {{75.9f, "01:15"}, {3725.0f, "02:05"}, {0.4f, "00:00"}, {-65.0f, "-01:-05"}};
  for (const Shown& c : cases) {
    EnergyTimer timer;
    timer.secondsLeft = c.secondsLeft;
    EXPECT_EQ(timer.EneryTimerText(), c.text) << c.secondsLeft;
  }
}

}  // namespace
