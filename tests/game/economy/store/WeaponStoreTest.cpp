/*
 * Walks through the weapon tabs of the store: browsing, buying, selecting, and the reasons for
 * which a purchase is refused. Each test sets money, rank or map progress in the starting record,
 * presses its way to a weapon and then checks both the panel and the stored record. One button
 * serves for buying and selecting, and what it does depends on whether the weapon on show is
 * already owned. Some tests call the store directly where the button is hidden, to show that the
 * rules do not rest on the button alone.
 */
#include "StoreFixture.h"
#include "engine/ui/Image.h"
#include "game/content/GameContent.h"
#include "game/content/WeaponsList.h"

namespace {

class WeaponStore : public StoreFixture {
 protected:
  // Relative to the store, as PressInStore wants it; Shown needs it wrapped in StorePath. The
  // dialog's path below is complete as it stands, because the dialog is not under the store's
  // path.
  const std::string kBuy = "Weapon Panel/Buy Or Select";
  const std::string kBuyLabel = StorePath("Weapon Panel/Buy Or Select/Label");
  const std::string kPrice = StorePath("Weapon Panel/Buy Or Select/Price");
  const std::string kRankError = StorePath("Weapon Panel/Rank Error");
  const std::string kDialog = "Currency Panels/Insufficient Funds";

  // Static, so that the lambdas given to OpenMenu can use it without capturing the test.
  static const WeaponInfo& Primary(int i) { return GameContent::PrimaryWeapons()->weapons[static_cast<size_t>(i)]; }
  static const WeaponInfo& Secondary(int i) { return GameContent::SecondaryWeapons()->weapons[static_cast<size_t>(i)]; }
};

TEST_F(WeaponStore, AFreshPlayerCarriesWeaponZeroBuysTheNextWithCashAndSelectsIt) {
  OpenMenu([](SaveState& s) {
    // The 7 left over shows that exactly the price was taken. The rank is set to just what the
    // weapon asks, so an equal rank must be enough.
    s.cash = Primary(1).weaponCashUpgradeCost + 7;
    s.currentRank = Primary(1).weaponRank;
  });
  EXPECT_FALSE(Shown(StorePath("Weapon Panel")));
  ASSERT_TRUE(PressInStore("Tabs/Sniper Rifles"));
  EXPECT_TRUE(Shown(StorePath("Weapon Panel")));
  EXPECT_EQ(TextAt(StorePath("Weapon Panel/Title")), Primary(0).weaponName);
  EXPECT_FALSE(Shown(StorePath(kBuy))) << "the weapon carried offers neither buy nor select";
  EXPECT_FALSE(Shown(StorePath("Weapon Panel/Previous")));

  ASSERT_TRUE(PressInStore("Weapon Panel/Next"));
  EXPECT_EQ(TextAt(kBuyLabel), "Buy");
  EXPECT_EQ(TextAt(kPrice), std::to_string(Primary(1).weaponCashUpgradeCost));
  EXPECT_FALSE(Shown(kRankError));
  ASSERT_TRUE(PressInStore(kBuy));
  EXPECT_EQ(Stored().cash, 7);
  // Bit i of the owned weapons stands for weapon i, so weapon 1 is 0b10; the mask leaves the bit
  // of weapon 0 out of the check.
  EXPECT_EQ(Stored().ownedPrimaryWeapon & 0b10, 0b10);
  EXPECT_EQ(Stored().selectedPrimaryWeapon, 0) << "bought, not yet selected";
  EXPECT_EQ(TextAt("Currency Slot/Currency Bar/Cash/Amount"), "7") << "the balance is shown at once";
  EXPECT_EQ(TextAt(kBuyLabel), "Select");
  EXPECT_FALSE(Shown(kPrice));

  // The same button now selects, which must cost nothing: the cash is still 7 below.
  ASSERT_TRUE(PressInStore(kBuy));
  EXPECT_EQ(Stored().selectedPrimaryWeapon, 1);
  EXPECT_FALSE(Shown(StorePath(kBuy)));
  EXPECT_EQ(Stored().cash, 7);
}

TEST_F(WeaponStore, AGoldWeaponIsPaidInGoldAndLeavesTheCash) {
  OpenMenu([](SaveState& s) {
    // Exactly the price, so having just enough must do and the balance ends at 0. The high rank
    // and the three open maps keep other refusals out of the way.
    s.golds = Secondary(2).weaponGoldUpgradeCost;
    s.cash = 1000;
    s.currentRank = 9;
    s.unlockedMap = 0b111;
  });
  ASSERT_TRUE(PressInStore("Tabs/Rifles"));
  ASSERT_TRUE(PressInStore("Weapon Panel/Next"));
  ASSERT_TRUE(PressInStore("Weapon Panel/Next"));
  EXPECT_EQ(TextAt(StorePath("Weapon Panel/Title")), Secondary(2).weaponName);
  EXPECT_EQ(TextAt(kPrice), std::to_string(Secondary(2).weaponGoldUpgradeCost));
  ASSERT_TRUE(PressInStore(kBuy));
  EXPECT_EQ(Stored().golds, 0);
  EXPECT_EQ(Stored().cash, 1000);
  EXPECT_EQ(Stored().ownedSecondaryWeapon & 0b100, 0b100);
  EXPECT_EQ(TextAt("Currency Slot/Currency Bar/Gold/Amount"), "0");
}

TEST_F(WeaponStore, TooLowARankShowsWhyAndOffersNoBuy) {
  OpenMenu([](SaveState& s) {
    // Far more than the price, so only the rank can be the cause of the refusal.
    s.cash = 100000;
    s.currentRank = 1;
  });
  ASSERT_TRUE(PressInStore("Tabs/Sniper Rifles"));
  ASSERT_TRUE(PressInStore("Weapon Panel/Next"));
  ASSERT_TRUE(Shown(kRankError));
  EXPECT_EQ(TextAt(kRankError),
            "Current Weapon Rank is " + std::to_string(Primary(1).weaponRank) + ", But Your current rank is 1");
  EXPECT_FALSE(Shown(StorePath(kBuy)));
  // The store checks the rank again here and answers with the same dialog as for missing money,
  // although the cash would suffice.
  store->BuyOrSelectWeapon();  // reached some other way, it is still refused
  EXPECT_TRUE(Shown(kDialog));
  EXPECT_EQ(Stored().cash, 100000);
  // A mask of 1 means that weapon 0 alone is owned.
  EXPECT_EQ(Stored().ownedPrimaryWeapon, 1);
}

TEST_F(WeaponStore, ShortOfThePriceShowsTheDialogAndChangesNothing) {
  OpenMenu([](SaveState& s) {
    // One below the price, the closest case that must still be refused.
    s.cash = Primary(1).weaponCashUpgradeCost - 1;
    s.currentRank = 9;
  });
  ASSERT_TRUE(PressInStore("Tabs/Sniper Rifles"));
  ASSERT_TRUE(PressInStore("Weapon Panel/Next"));
  ASSERT_TRUE(PressInStore(kBuy));
  EXPECT_TRUE(Shown(kDialog));
  EXPECT_EQ(Stored().cash, Primary(1).weaponCashUpgradeCost - 1);
  EXPECT_EQ(Stored().ownedPrimaryWeapon, 1);
  EXPECT_EQ(TextAt(kBuyLabel), "Buy");
  ASSERT_TRUE(Press(kDialog + "/Panel/OK"));
  EXPECT_FALSE(Shown(kDialog));
}

// Two presses in one frame: the first buys, the second finds the weapon owned and selects
// it. The price is paid once.
TEST_F(WeaponStore, BuyPressedTwiceInOneFramePaysOnce) {
  const int price = Primary(1).weaponCashUpgradeCost;
  OpenMenu([price](SaveState& s) {
    // Enough for two purchases: with less, a second charge would be refused for lack of money and
    // the test could not notice it.
    s.cash = 2 * price;
    s.currentRank = 9;
  });
  ASSERT_TRUE(PressInStore("Tabs/Sniper Rifles"));
  ASSERT_TRUE(PressInStore("Weapon Panel/Next"));
  // Invoking the event itself keeps both presses in one frame, with no step between them that
  // could refresh the panel.
  Button* buy = Find(StorePath(kBuy))->Get<Button>();
  buy->onClick.Invoke();
  buy->onClick.Invoke();
  EXPECT_EQ(Stored().cash, price);
  EXPECT_EQ(Stored().selectedPrimaryWeapon, 1);
}

TEST_F(WeaponStore, BrowsingStopsAtTheEndsAndTheLockFollowsMapProgress) {
  OpenMenu([](SaveState& s) { s.unlockedMap = 0b1; });
  const int last = static_cast<int>(GameContent::PrimaryWeapons()->weapons.size()) - 1;
  ASSERT_TRUE(PressInStore("Tabs/Sniper Rifles"));
  for (int i = 0; i < last; ++i) {
    // With only map 0 open, a weapon whose unlockedMap is 0 shows no lock, while one with 1 or
    // more does.
    EXPECT_EQ(Shown(StorePath("Weapon Panel/Lock")), Primary(i).unlockedMap >= 1) << "weapon " << i;
    ASSERT_TRUE(PressInStore("Weapon Panel/Next"));
  }
  EXPECT_FALSE(Shown(StorePath("Weapon Panel/Next")));
  // The button is gone at the end, so the call is made directly; the index must stay on the last
  // weapon.
  store->NextWeapon();
  EXPECT_EQ(store->weaponManager.currentWeapon, last);
  EXPECT_EQ(TextAt(StorePath("Weapon Panel/Title")), Primary(last).weaponName);

  ASSERT_TRUE(PressInStore("Tabs/Rifles"));
  for (size_t i = 0; i < GameContent::SecondaryWeapons()->weapons.size(); ++i) {
    EXPECT_FALSE(Shown(StorePath("Weapon Panel/Lock"))) << "rifle " << i;
    // The last round asks for a rifle beyond the end, where PressInStore would find no button to
    // press.
    store->NextWeapon();
  }
}

TEST_F(WeaponStore, StatisticsReadWithTheirUnits) {
  OpenMenu();
  ASSERT_TRUE(PressInStore("Tabs/Sniper Rifles"));
  const WeaponInfo& w = Primary(0);
  EXPECT_EQ(TextAt(StorePath("Weapon Panel/Power/Value")), std::to_string(w.currentPower));
  EXPECT_EQ(TextAt(StorePath("Weapon Panel/Zoom/Min")), "2x");
  EXPECT_EQ(TextAt(StorePath("Weapon Panel/Zoom/Max")), "4x");
  EXPECT_EQ(TextAt(StorePath("Weapon Panel/Stability/Value")), std::to_string(w.currentStability) + "%");
  EXPECT_EQ(TextAt(StorePath("Weapon Panel/Reload/Value")), "2.4s");
  EXPECT_EQ(TextAt(StorePath("Weapon Panel/Critical/Value")), std::to_string(w.criticalHit) + "%");
  Frames(1);
  const float filled = Find(StorePath("Weapon Panel/Power/Gauge/Fill"))->Get<Image>()->fillAmount;
  // The gauge shows the place within the weapon's range, not the bare power: 40 in a range of 20
  // to 100 would fill a quarter. Without the casts the integer division would give 0 below the
  // maximum.
  EXPECT_FLOAT_EQ(filled, float(w.currentPower - w.minPower) / float(w.maxPower - w.minPower));
}

}  // namespace
