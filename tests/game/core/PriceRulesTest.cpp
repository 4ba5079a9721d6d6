/*
 * Checks what purchases and upgrades cost, when they are refused, and what then reaches the stored
 * record and the log. The table tests build a new list and a new SaveState for each row, set the
 * balances, mark the stored record and clear the log before they call the manager. That order
 * matters: the mark copies the live state, so the balances must be in place first, and clearing
 * the log last keeps the setup out of the counts. Despite their names, the manager's Is... and
 * Can... calls under test take the payment themselves, so calling one twice buys twice.
 */
#include <climits>
#include <functional>

#include "CoreFixture.h"
#include "game/core/Helper.h"
#include "game/core/SaveManager.h"

namespace {

class PriceRules : public CoreFixture {
 protected:
  PriceRules() : manager(SaveManager::Instance()) {}
  // value() throws when the stored text holds no record, so a broken store fails the test instead
  // of passing for a default record.
  SaveState Stored() { return Helper::Deserialize<SaveState>(PlayerPrefs::GetString("save")).value(); }
  // Marks the stored record so that a later Save() shows up.
  void MarkStored() {
    // Only this copy gets the -1. The live state keeps its own gameLoadTime, 0 in a fresh
    // SaveState, so a real Save() overwrites the mark.
    SaveState marked = manager.state;
    marked.gameLoadTime = -1;
    PlayerPrefs::SetString("save", Helper::Serialize(marked));
  }
  bool SavedSinceMark() { return Stored().gameLoadTime != -1; }
  SaveManager& manager;
};

// Neither Cash nor Gold, to reach the branch for a currency the price rules do not know.
constexpr auto kOtherCurrency = static_cast<WeaponBuyWith>(2);

TEST_F(PriceRules, WeaponPurchases) {
  struct Case {
    const char* what;
    WeaponBuyWith buyWith;
    int cash, golds, rank;
    bool bought;
    int cashAfter, goldsAfter;
    const char* logLine;
  };
  // The weapon tried costs 500 cash or 100 gold and needs rank 3. So 800 cash leaves 300, 150 gold
  // leaves 50, and 499 cash is refused by one. An unknown currency charges nothing but still
  // checks the rank.
  const Case cases[] = {
      {"cash short by one", WeaponBuyWith::Cash, 499, 1000, 3, false, 499, 1000, nullptr},
      {"cash enough, rank short", WeaponBuyWith::Cash, 500, 0, 2, false, 500, 0, nullptr},
      {"cash and rank exactly enough", WeaponBuyWith::Cash, 500, 7, 3, true, 0, 7, "Weapon Bought With Cash"},
      {"rank above the requirement", WeaponBuyWith::Cash, 800, 0, 9, true, 300, 0, "Weapon Bought With Cash"},
      {"gold short", WeaponBuyWith::Gold, 5000, 99, 3, false, 5000, 99, nullptr},
      {"gold enough", WeaponBuyWith::Gold, 5, 150, 3, true, 5, 50, "Weapon Bought With Gold"},
      {"other currency is free", kOtherCurrency, 10, 10, 3, true, 10, 10, nullptr},
      {"other currency still needs the rank", kOtherCurrency, 10, 10, 2, false, 10, 10, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The weapon under test sits at index 1 behind a cheaper one. Reading the wrong entry would
    // charge 50 instead of 500 and show up in the balances.
    auto list = MakeWeaponsList(
        "PrimaryWeapons", WeaponType::Primary,
        {MakeWeapon("Hawk", WeaponBuyWith::Cash, 50, 100, 1), MakeWeapon("Rook", c.buyWith, 500, 100, 3)});
    manager.state = SaveState{};
    manager.state.cash = c.cash;
    manager.state.golds = c.golds;
    MarkStored();
    log.Clear();

    // This call pays, records the ownership and saves, so it has to run before the checks below.
    EXPECT_EQ(manager.IsWeaponPurchaseable(*list, 1, c.rank), c.bought);
    EXPECT_EQ(manager.IsWeaponOwned(*list, 1), c.bought);
    EXPECT_EQ(manager.state.cash, c.cashAfter);
    EXPECT_EQ(manager.state.golds, c.goldsAfter);
    EXPECT_EQ(SavedSinceMark(), c.bought);
    // The record holds the index plus one: buying index 1 stores 2, which leaves 0 to mean that
    // nothing is owned.
    if (c.bought) {
      EXPECT_EQ(Stored().ownedPrimaryWeapon, 2);
    }
    if (c.logLine) {
      EXPECT_EQ(log.Count(c.logLine), 1);
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
  }
}

TEST_F(PriceRules, Upgrades) {
  struct Case {
    const char* what;
    WeaponBuyWith buyWith;
    int level, cash, golds;
    bool upgraded;
    int cashAfter, goldsAfter;
    const char* logLine;
  };
  // An upgrade costs the base price times the current level. Gold at level 3 is 100 * 3 = 300, so
  // 299 is refused; cash at level 2 is 50 * 2 = 100, so 130 leaves 30. Level 0 makes the price 0,
  // which is why the first upgrade is free.
  const Case cases[] = {
      {"gold short at level 3", WeaponBuyWith::Gold, 3, 1000, 299, false, 1000, 299,
       "Not Enough gold to upgrade Viper zoom"},
      {"gold exactly enough at level 3", WeaponBuyWith::Gold, 3, 1000, 300, true, 1000, 0, nullptr},
      {"cash short at level 2", WeaponBuyWith::Cash, 2, 99, 500, false, 99, 500,
       "Not Enough cash to upgrade Viper zoom"},
      {"cash enough at level 2", WeaponBuyWith::Cash, 2, 130, 500, true, 30, 500, nullptr},
      {"a track never started upgrades once for free", WeaponBuyWith::Cash, 0, 0, 0, true, 0, 0, nullptr},
      {"other currency never upgrades", kOtherCurrency, 1, 1000, 1000, false, 1000, 1000, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The level is stored under its own key, not in SaveState, so a fresh state would not clear it
    // and the previous row's level would carry over. The 0 at the end is the weapon's index.
    PlayerPrefs::DeleteKey("ZoomUpragdeLevelPrimaryWeapons (WeaponsList)0");
    auto list = MakeWeaponsList("PrimaryWeapons", WeaponType::Primary, {MakeWeapon("Viper", c.buyWith, 50, 100, 1)});
    // One call raises the level by one, so level 3 takes three calls.
    for (int i = 0; i < c.level; ++i) manager.SetZoomUpgradeLevel(*list, 0);
    manager.state = SaveState{};
    manager.state.cash = c.cash;
    manager.state.golds = c.golds;
    MarkStored();
    log.Clear();

    EXPECT_EQ(manager.CanUpgradeZoom(*list, 0), c.upgraded);
    EXPECT_EQ(manager.GetZoomUpgradeLevel(*list, 0), c.level + (c.upgraded ? 1 : 0));
    EXPECT_EQ(manager.state.cash, c.cashAfter);
    EXPECT_EQ(manager.state.golds, c.goldsAfter);
    // The reverse of a weapon purchase: here the refused call writes the record, and the
    // successful one leaves the stored copy as it was marked.
    EXPECT_EQ(SavedSinceMark(), !c.upgraded);
    if (c.logLine) {
      EXPECT_EQ(log.Count(c.logLine), 1);
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
  }
}

TEST_F(PriceRules, EachTrackUpgradesItsOwnLevelAndNamesItselfInTheLog) {
  auto list =
      MakeWeaponsList("PrimaryWeapons", WeaponType::Primary, {MakeWeapon("Hawk", WeaponBuyWith::Cash, 50, 100, 1)});
  // The start calls put the three tracks at level 1, where the next upgrade costs the base price
  // of 50.
  manager.SetPowerStartUpgradeLevel(*list, 0);
  manager.SetStabilityStartUpgradeLevel(*list, 0);
  manager.SetCapacityStartUpgradeLevel(*list, 0);
  // One short of 50, so all three tracks refuse and each must log its own name.
  manager.state.cash = 49;
  EXPECT_FALSE(manager.CanUpgradePower(*list, 0));
  EXPECT_FALSE(manager.CanUpgradeStability(*list, 0));
  EXPECT_FALSE(manager.CanUpgradeCapacity(*list, 0));
  EXPECT_EQ(log.Count("Not Enough cash to upgrade Hawk power"), 1);
  EXPECT_EQ(log.Count("Not Enough cash to upgrade Hawk stability"), 1);
  EXPECT_EQ(log.Count("Not Enough cash to upgrade Hawk capacity"), 1);

  // Power from level 1 costs 50, capacity from level 1 costs 50 and from level 2 costs 100. Ending
  // on exactly 0 shows that each step was charged at its own level.
  manager.state.cash = 50 + 50 + 100;
  EXPECT_TRUE(manager.CanUpgradePower(*list, 0));
  EXPECT_TRUE(manager.CanUpgradeCapacity(*list, 0));
  EXPECT_TRUE(manager.CanUpgradeCapacity(*list, 0));
  EXPECT_EQ(manager.state.cash, 0);
  EXPECT_EQ(manager.GetPowerUpgradeLevel(*list, 0), 2);
  EXPECT_EQ(manager.GetStabilityUpgradeLevel(*list, 0), 1);
  EXPECT_EQ(manager.GetCapacityUpgradeLevel(*list, 0), 3);
}

TEST_F(PriceRules, SupplyPurchases) {
  struct Case {
    const char* what;
    BuyWith buyWith;
    int cash, golds;
    bool paid;
    int cashAfter, goldsAfter;
    bool saves;
  };
  // The price is 5 in either currency, so 6 cash leaves 1 and 4 is refused. Only the row with the
  // unknown currency expects the record to be written.
  const Case cases[] = {
      {"gold enough", BuyWith::Gold, 100, 5, true, 100, 0, false},
      {"gold short", BuyWith::Gold, 100, 4, false, 100, 4, false},
      {"cash enough", BuyWith::Cash, 6, 0, true, 1, 0, false},
      {"cash short", BuyWith::Cash, 4, 100, false, 4, 100, false},
      {"other currency", static_cast<BuyWith>(7), 100, 100, false, 100, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SuppliesList supplies;
    supplies.suppliesInfo = {MakeSupply("Radar Cells", SupplyType::RadarCells, c.buyWith, 5)};
    manager.state = SaveState{};
    manager.state.cash = c.cash;
    manager.state.golds = c.golds;
    MarkStored();
    log.Clear();

    EXPECT_EQ(manager.IsSkillPurchaseable(supplies, 0), c.paid);
    EXPECT_EQ(manager.state.cash, c.cashAfter);
    EXPECT_EQ(manager.state.golds, c.goldsAfter);
    EXPECT_EQ(SavedSinceMark(), c.saves);
    EXPECT_TRUE(log.Lines().empty());
  }
}

// An index outside its list (from a bad record or caller) is refused, never read past the list.
TEST_F(PriceRules, AnIndexOutsideItsListIsRefusedAndLogged) {
  // Price and required rank are 0 and cash is plentiful, so nothing except the index can cause a
  // refusal.
  auto list =
      MakeWeaponsList("PrimaryWeapons", WeaponType::Primary, {MakeWeapon("Hawk", WeaponBuyWith::Cash, 0, 0, 0)});
  SuppliesList supplies;
  supplies.name = "Supplies";
  supplies.suppliesInfo = {MakeSupply("Radar Cells", SupplyType::RadarCells, BuyWith::Cash, 0)};
  PlayerPrefs::SetInt("Radar Cells", 1);
  manager.state.cash = 1000;
  // Each operation is reduced to a bool that must be false. Getters count as refused when they
  // return zero, and setters return false themselves because their effect is checked after the
  // loops.
  const std::function<bool(int)> operations[] = {
      [&](int i) { return manager.IsWeaponPurchaseable(*list, i, 99); },
      [&](int i) { return manager.CanUpgradePower(*list, i); },
      [&](int i) { return manager.GetWeaponZoomActualValue(*list, i) != 0.0f; },
      [&](int i) { return manager.GetWeaponCapacityActualValue(*list, i) != 0; },
      [&](int i) {
        manager.SetWeaponStabilityActualValue(*list, i, 5);
        return false;
      },
      [&](int i) { return manager.IsSkillPurchaseable(supplies, i); },
      [&](int i) {
        manager.SetStartSkillsValue(supplies, i, "Radar Cells", 9);
        return false;
      },
  };
  const auto keysBefore = StoreKeys();
  // With one entry in each list, -1 and 1 are the nearest indexes outside it. The two extremes
  // catch a check that overflows when it calculates with the index.
  for (const int index : {-1, 1, INT32_MIN, INT32_MAX}) {
    for (const auto& operation : operations) {
      log.Clear();
      EXPECT_FALSE(operation(index)) << index;
      // ASSERT rather than EXPECT, because the next line reads entry 0 and must not run on an
      // empty log.
      ASSERT_EQ(log.Lines().size(), 1u) << index;
      EXPECT_NE(log.Lines()[0].text.find("is outside"), std::string::npos) << log.Lines()[0].text;
    }
  }
  EXPECT_EQ(manager.state.cash, 1000);
  // This compares key names only. A changed value under an existing key would pass, so the next
  // line checks that the 9 never replaced the 1.
  EXPECT_EQ(StoreKeys(), keysBefore);
  EXPECT_EQ(PlayerPrefs::GetInt("Radar Cells"), 1);
}

}  // namespace
