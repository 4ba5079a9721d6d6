/*
 * Checks the supplies panel and the purchases made in it. Amounts, prices and currencies are taken
 * from the catalogue, so most expectations follow it when it changes. Radar cells are kept both in
 * the saved record and in a preference named after the supply's title, and opening the menu brings
 * the preference into line with the record. ShowSupply pages to an item, a press on Buy trades
 * gold or cash for one lot, and the tests then compare the record, the panel's count and the
 * energy timer.
 */
#include "StoreFixture.h"
#include "engine/core/PlayerPrefs.h"
#include "game/content/GameContent.h"
#include "game/content/SuppliesList.h"
#include "game/economy/EnergyManager.h"

namespace {

class Supplies : public StoreFixture {
 protected:
  static const SupplyInfo& Supply(SupplyType type) {
    for (const SupplyInfo& s : GameContent::Supplies()->suppliesInfo) {
      if (s.supplyType == type) return s;
    }
    // The function returns a reference and has no empty result to give, so a missing type ends the
    // test here.
    throw std::logic_error("no such supply in the catalogue");
  }
  // Opens the supplies panel on the supply of `type`.
  void ShowSupply(SupplyType type) {
    ASSERT_TRUE(PressInStore("Tabs/Supplies"));
    // Pages forward only, which relies on the panel opening at the first supply. A Next that
    // cannot be pressed ends the loop with a failure.
    while (TextAt(StorePath("Supplies Panel/Title")) != Supply(type).title) {
      ASSERT_TRUE(PressInStore("Supplies Panel/Next"));
    }
  }
  // The label starts with a space, so expected values need one too, as in " 1".
  static std::string Count() { return TextAt(StorePath("Supplies Panel/Owned")); }
};

TEST_F(Supplies, ANewPlayerStartsWithTheCataloguesAmountOfEach) {
  OpenMenu();
  for (const SupplyInfo& supply : GameContent::Supplies()->suppliesInfo) {
    EXPECT_EQ(PlayerPrefs::GetInt(supply.title), supply.skillAmount) << supply.title;
  }
  EXPECT_EQ(Stored().radarCells, Supply(SupplyType::RadarCells).skillAmount);
  EXPECT_EQ(Stored().spankyBars, Supply(SupplyType::SpankyBars).skillAmount);
  ASSERT_TRUE(PressInStore("Tabs/Supplies"));
  EXPECT_FALSE(Shown(StorePath("Weapon Panel")));
  EXPECT_EQ(Count(), " " + std::to_string(GameContent::Supplies()->suppliesInfo[0].skillAmount));
  EXPECT_FALSE(Shown(StorePath("Supplies Panel/Previous")));
}

// The record is the authority for radar cells, which missions spend.
TEST_F(Supplies, RadarCellsSpentInAMissionShowAtTheNextMenu) {
  OpenMenu();
  // Changes the live record only; the second OpenMenu saves it and loads the scene again, while
  // the preference still holds the old amount.
  Record().radarCells = 1;
  OpenMenu();
  EXPECT_EQ(Stored().radarCells, 1);
  EXPECT_EQ(PlayerPrefs::GetInt(Supply(SupplyType::RadarCells).title), 1);
  ShowSupply(SupplyType::RadarCells);
  EXPECT_EQ(Count(), " 1");
}

TEST_F(Supplies, ExactFundsBuyOneLotAndOneShortShowsTheDialog) {
  const SupplyInfo& radar = Supply(SupplyType::RadarCells);
  // The test funds gold only, so a catalogue that sells this supply for cash must stop it here.
  ASSERT_EQ(radar.buyWith, BuyWith::Gold);
  OpenMenu([&radar](SaveState& s) {
    s.golds = radar.purchaseCost;
    s.cash = 40;
  });
  ShowSupply(SupplyType::RadarCells);
  ASSERT_TRUE(PressInStore("Supplies Panel/Buy"));
  EXPECT_EQ(Stored().golds, 0);
  EXPECT_EQ(Stored().cash, 40);
  // The starting lot plus the one bought.
  EXPECT_EQ(Stored().radarCells, 2 * radar.skillAmount);
  EXPECT_EQ(Count(), " " + std::to_string(2 * radar.skillAmount));
  EXPECT_EQ(TextAt("Currency Slot/Currency Bar/Gold/Amount"), "0");

  ASSERT_TRUE(PressInStore("Supplies Panel/Buy"));
  EXPECT_TRUE(Shown("Currency Panels/Insufficient Funds"));
  EXPECT_EQ(Stored().radarCells, 2 * radar.skillAmount);
}

// Each press is a purchase of its own: two presses in one frame buy two lots.
TEST_F(Supplies, SpankyBarsFillTheEnergyUpToItsMaximum) {
  const SupplyInfo& spanky = Supply(SupplyType::SpankyBars);
  ASSERT_EQ(spanky.buyWith, BuyWith::Cash);
  OpenMenu([&spanky](SaveState& s) {
    s.cash = 2 * spanky.purchaseCost;
    // Cleared so that the energy's start-up does not treat the player as new and fill the stock.
    s.isPlayingFirstTime = false;
  });
  EnergyTimer& timer = EnergyManager::Instance().energyTimer;
  Frames(1);  // the energy's start-up has run, as it has by the time a player can press Buy
  const int most = timer.TotalEnergyBars();
  // Timer and record are both set to one below the maximum, so they start level before the
  // purchase.
  timer.SetRemainEnergyBars(most - 1);
  Record().remainingEnergyBars = most - 1;
  ShowSupply(SupplyType::SpankyBars);
  Button* buy = Find(StorePath("Supplies Panel/Buy"))->Get<Button>();
  buy->onClick.Invoke();
  EXPECT_EQ(timer.RemainingEnergyBars(), most) << "the timer keeps to its maximum";
  // The record takes the whole lot while the timer stops at its limit: with a maximum of 8 and a
  // lot of 3, the timer goes from 7 to 8 and the record from 7 to 10.
  EXPECT_EQ(Stored().remainingEnergyBars, most - 1 + spanky.skillAmount);
  buy->onClick.Invoke();
  EXPECT_EQ(Stored().cash, 0);
  // The starting lot plus two bought ones, which use up exactly the cash given.
  EXPECT_EQ(Stored().spankyBars, 3 * spanky.skillAmount);
}

}  // namespace
