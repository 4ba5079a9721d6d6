/*
 * Drives the store of the shipped menu mainly through its own buttons and checks ad rewards,
 * currency panels, a damaged record and the fit of its texts. Each test starts with OpenMenu,
 * which saves the prepared record, loads the scene and sets the store pointer used later. Entities
 * are addressed by their path below the menu canvas, and a press fails on a button that is hidden
 * or disabled, so an asserted press also proves that the button could be used. Results are read
 * from the saved record and from the texts on screen.
 */
#include <vector>

#include "StoreFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/store/IAPManager.h"

namespace {

class StoreFront : public StoreFixture {
 protected:
  // The store page, its cash and gold bar and its overlays.
  static bool InTheStore(const Entity& e) {
    // Climbs from the entity to the top once for each root, so a root counts as part of itself. A
    // root that Find does not locate is null and matches nothing, because the climb stops before
    // null.
    for (const char* part : {"Pages/Store", "Currency Slot", "Currency Panels"}) {
      Entity* root = Find(part);
      for (const Entity* at = &e; at; at = at->parent()) {
        if (at == root) return true;
      }
    }
    return false;
  }
};

TEST_F(StoreFront, BothAdFlagsInOneFramePayBothRewardsOnceAndTellTheLater) {
  OpenMenu([](SaveState& s) { s.cash = 10; });
  IAPManager& iap = IAPManager::Instance();
  // Setting the flags pays nothing by itself; the next frame sees them, pays and clears them.
  iap.isRewardedAdFinished = true;
  iap.isInterstitialAdOpen = true;
  Frames(1);
  EXPECT_EQ(Stored().cash, 10 + 200 + 50);
  EXPECT_FALSE(iap.isRewardedAdFinished || iap.isInterstitialAdOpen);
  EXPECT_TRUE(Shown("Extra Cash"));
  // Both payments write to the same message, so the text of the second one, 50, is what remains.
  EXPECT_EQ(TextAt("Extra Cash/Panel/Message"),
            "Hurrah ! You have successfuly recieved reward of 50 cash");
  EXPECT_EQ(TextAt("Currency Slot/Currency Bar/Cash/Amount"), "260");
  // A further frame with the flags cleared must leave the 260 alone.
  Frames(1);
  EXPECT_EQ(Stored().cash, 260);
  // Collect only closes the message; the cash was already stored before this press.
  ASSERT_TRUE(Press("Extra Cash/Panel/Collect"));
  EXPECT_FALSE(Shown("Extra Cash"));

  // A failed ad still opens the message, with an error text, but pays nothing.
  iap.inAppResources.GiveRewardedAdReward(false);
  EXPECT_EQ(TextAt("Extra Cash/Panel/Message"), "Sorry some error occured");
  EXPECT_EQ(Stored().cash, 260);
}

TEST_F(StoreFront, TheCurrencyPanelsOnlyOpenAndClose) {
  OpenMenu();
  const std::vector<std::string> panels = {"Currency Panels/Currency Main", "Currency Panels/Currency Gold",
                                           "Currency Panels/Currency Cash"};
  // Takes the state of all three panels at once, in the order main, gold, cash, so each comparison
  // also shows that the other panels are closed.
  auto shownPanels = [&] {
    std::vector<bool> shown;
    for (const std::string& p : panels) shown.push_back(Shown(p));
    return shown;
  };
  EXPECT_EQ(shownPanels(), (std::vector<bool>{false, false, false}));
  ASSERT_TRUE(Press("Currency Slot/Currency Bar/More"));
  EXPECT_EQ(shownPanels(), (std::vector<bool>{true, false, false}));
  ASSERT_TRUE(Press("Currency Panels/Currency Main/Panel/Gold"));
  EXPECT_EQ(shownPanels(), (std::vector<bool>{false, true, false}));
  ASSERT_TRUE(Press("Currency Panels/Currency Gold/Panel/Back"));
  // This press works only if Back has brought the main panel up again, since the button lies on
  // it.
  ASSERT_TRUE(Press("Currency Panels/Currency Main/Panel/Cash"));
  EXPECT_EQ(shownPanels(), (std::vector<bool>{false, false, true}));
  ASSERT_TRUE(Press("Currency Panels/Currency Cash/Panel/Close"));
  EXPECT_EQ(shownPanels(), (std::vector<bool>{false, false, false}));
}

TEST_F(StoreFront, BackHidesTheWeaponStoreAndTheSupplies) {
  OpenMenu();
  ASSERT_TRUE(PressInStore("Tabs/Sniper Rifles"));
  store->SuppliesMenu();
  // Asked for after the supplies, so that Back has both panels to deal with.
  store->weaponManager.WeaponPanelState(true);
  store->Back();
  EXPECT_FALSE(Shown(StorePath("Weapon Panel")));
  EXPECT_FALSE(Shown(StorePath("Supplies Panel")));
}

// A damaged or imported record: selections outside the lists and negative balances.
TEST_F(StoreFront, ABadRecordOpensTheStoreAndLosesNothingOwned) {
  OpenMenu([](SaveState& s) {
    s.selectedPrimaryWeapon = 99;
    s.selectedSecondaryWeapon = -3;
    // Bits 0, 1 and 3 are set, so weapon 2 is the gap that the purchase attempt below uses.
    s.ownedPrimaryWeapon = 0b1011;
    s.cash = -50;
    s.golds = -1;
    s.currentRank = 9;
  });
  // The negative balances are reported but kept; the end of the test still finds -50 and -1.
  EXPECT_TRUE(Logged("below zero"));
  ASSERT_TRUE(PressInStore("Tabs/Sniper Rifles"));
  EXPECT_TRUE(Logged("The selected weapon 99 is outside"));
  // An index outside the list falls back to the first weapon, and the corrected selection is
  // saved. The -3 of the secondary weapon ends up the same way.
  EXPECT_EQ(store->weaponManager.currentWeapon, 0);
  EXPECT_EQ(Stored().selectedPrimaryWeapon, 0);
  ASSERT_TRUE(PressInStore("Tabs/Rifles"));
  EXPECT_EQ(Stored().selectedSecondaryWeapon, 0);
  ASSERT_TRUE(PressInStore("Tabs/Upgrades"));
  EXPECT_EQ(Stored().ownedPrimaryWeapon, 0b1011);

  ASSERT_TRUE(PressInStore("Tabs/Sniper Rifles"));
  store->NextWeapon();
  store->NextWeapon();  // weapon 2: not owned
  ASSERT_TRUE(PressInStore("Weapon Panel/Buy Or Select"));
  EXPECT_TRUE(Shown("Currency Panels/Insufficient Funds"));
  // Accepts an upgrade button that is hidden, but not one that is shown and cannot be pressed.
  // When the press succeeds, the balances below must still be unchanged.
  ASSERT_TRUE(PressInStore("Upgrade Panel/Power/Upgrade") || !Shown(StorePath("Upgrade Panel/Power/Upgrade")));
  EXPECT_EQ(Stored().cash, -50);
  EXPECT_EQ(Stored().golds, -1);
  EXPECT_EQ(Stored().ownedPrimaryWeapon, 0b1011);
  EXPECT_EQ(TextAt("Currency Slot/Currency Bar/Cash/Amount"), "-50");
}

// Every text of the store, with what the catalogues put in it, fits its box. The canvas
// keeps its 1280x720 reference whole at any window size, so the reference units decide.
TEST_F(StoreFront, EveryTextFitsItsBox) {
  // Long balances, seven digits of cash and five of gold, put the amount texts of the currency bar
  // to the test.
  OpenMenu([](SaveState& s) {
    s.cash = 1234567;
    s.golds = 99999;
    s.currentRank = 1;
  });
  // A text too wide for its box wraps onto a line the box has no room for; a single word
  // cannot wrap, so it must fit across.
  auto checkFits = [this](const std::string& where) {
    // Lets a frame pass so that the texts set by the last press are in place before they are
    // measured.
    Frames(1);
    ForEachLoadedEntity([&](Entity& e) {
      Text* text = e.Get<Text>();
      auto* rect = e.Get<RectTransform>();
      // Hidden and empty texts are skipped, so a page is only measured if it was opened before the
      // call.
      if (!text || !rect || !e.activeInHierarchy() || text->text.empty() || !InTheStore(e)) return;
      const glm::vec2 size = rect->localRect().size();
      const std::string what = where + ": " + e.name + " \"" + text->text + "\"";
      // One unit of slack: a box 40 high accepts a text up to 41.
      EXPECT_LE(text->PreferredHeight(), size.y + 1.0f) << what;
      if (text->text.find(' ') == std::string::npos) {
        EXPECT_LE(text->PreferredWidth(), size.x + 1.0f) << what;
      }
    });
  };
  ASSERT_TRUE(PressInStore("Tabs/Sniper Rifles"));
  // NextWeapon runs after the check, so the label and the weapon on show advance together from 0.
  for (int i = 0; i < 6; ++i, store->NextWeapon()) checkFits("sniper rifle " + std::to_string(i));
  ASSERT_TRUE(PressInStore("Tabs/Rifles"));
  for (int i = 0; i < 4; ++i, store->NextWeapon()) checkFits("rifle " + std::to_string(i));
  ASSERT_TRUE(PressInStore("Tabs/Upgrades"));
  checkFits("upgrades");
  ASSERT_TRUE(PressInStore("Tabs/Supplies"));
  checkFits("supplies");
  store->SetInsufficientMoneyOrGoldDialog(true);
  IAPManager::Instance().inAppResources.GiveInterstitialAdReward(true);
  IAPManager::Instance().ShowIAPMenu();
  checkFits("dialogs");
}

}  // namespace
