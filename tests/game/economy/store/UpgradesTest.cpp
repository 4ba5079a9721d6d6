/*
 * Plays the store's upgrade panel through its buttons and compares the labels with the money left
 * in the save. A test opens the menu first, with a starting record where it needs one, then goes
 * to the Upgrades tab, because the panel's texts and buttons are read there. Prices grow with the
 * upgrade level, so the expected amounts follow from how many upgrades came before. The last two
 * tests turn to what a map level demands of a weapon, asked of the weapon manager directly or read
 * from the marks on the tracks.
 */
#include <vector>

#include "StoreFixture.h"
#include "engine/core/PlayerPrefs.h"
#include "game/content/GameContent.h"
#include "game/content/WeaponsList.h"

namespace {

class Upgrades : public StoreFixture {
 protected:
  // Gives the full path that TextAt and Shown take. PressInStore is handed its path without
  // StorePath, so presses spell out "Upgrade Panel/" themselves.
  static std::string Track(const std::string& track, const std::string& part) {
    return StorePath("Upgrade Panel/" + track + "/" + part);
  }
};

struct TrackCase {
  std::string track;
  std::string levelKeyPrefix;  // stored data: spelt as the store has always spelt it
  std::vector<int> prices;     // each paid upgrade until the track closes
  // The label after each purchase, so it needs as many entries as prices: both are read with the
  // same index.
  std::vector<std::string> values;
  // The hidden button keeps the price of the step that is no longer sold: for power 4 * 50 = 200.
  int priceShownAtTheTop;
};

// The starting sniper rifle (cash, base cost 50): power 20 to 80 by 20, zoom 2 to 4 by 1,
// stability 30 to 80 by 10, capacity 3 to 7 by 2.
TEST_F(Upgrades, EachTrackCostsItsLevelTimesTheBaseUntilItsMaximum) {
  const std::vector<TrackCase> cases = {
      {"Power", "PowerUpragdeLevel", {50, 100, 150}, {"40", "60", "80"}, 200},
      {"Zoom", "ZoomUpragdeLevel", {50, 100}, {"3x", "4x"}, 150},
      {"Stability", "StabilityUpragdeLevel", {50, 100, 150, 200, 250}, {"40%", "50%", "60%", "70%", "80%"}, 300},
      {"Capacity", "CapacityUpragdeLevel", {50, 100}, {"5", "7"}, 150},
  };
  // All four tracks together cost 300 + 150 + 750 + 150 = 1350, so a lack of funds cannot end a
  // track early.
  OpenMenu([](SaveState& s) { s.cash = 100000; });
  ASSERT_TRUE(PressInStore("Tabs/Upgrades"));
  EXPECT_EQ(TextAt(StorePath("Upgrade Panel/Title")), GameContent::PrimaryWeapons()->weapons[0].weaponName);
  const std::string levelKeySuffix = "PrimaryWeapons (WeaponsList)0";
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(c.track);
    // Read again for each track, since the earlier ones have already spent: zoom starts at 99700
    // after power took 300.
    int cash = Record().cash;
    // Levels count from 1, which makes the first price exactly the base cost.
    EXPECT_EQ(PlayerPrefs::GetInt(c.levelKeyPrefix + levelKeySuffix), 1);
    for (size_t i = 0; i < c.prices.size(); ++i) {
      EXPECT_EQ(TextAt(Track(c.track, "Upgrade/Price")), std::to_string(c.prices[i]));
      ASSERT_TRUE(PressInStore("Upgrade Panel/" + c.track + "/Upgrade"));
      cash -= c.prices[i];
      EXPECT_EQ(Stored().cash, cash) << "the price paid is stored at once";
      EXPECT_EQ(TextAt(Track(c.track, "Value")), c.values[i]);
    }
    EXPECT_FALSE(Shown(Track(c.track, "Upgrade")));
    EXPECT_EQ(TextAt(Track(c.track, "Upgrade/Price")), std::to_string(c.priceShownAtTheTop));
    // One more than the number of purchases: three power upgrades lead from level 1 to level 4.
    EXPECT_EQ(PlayerPrefs::GetInt(c.levelKeyPrefix + levelKeySuffix), static_cast<int>(c.prices.size()) + 1);
  }
  const int cash = Record().cash;
  // The button is hidden by now, so the store is called directly; it has to check the maximum
  // itself.
  store->UpgradePower();  // a press arriving after the track closed
  EXPECT_EQ(Record().cash, cash);
  EXPECT_EQ(TextAt(Track("Power", "Value")), "80");
}

TEST_F(Upgrades, AGoldRifleIsUpgradedWithGoldAndShortFundsChangeNothing) {
  const WeaponInfo& rifle = GameContent::SecondaryWeapons()->weapons[2];
  OpenMenu([&rifle](SaveState& s) {
    // Rifles 0 and 2 are owned and 2 is carried. A single Next from the sniper rifle must land on
    // 2, so the panel steps between carried weapons, not through all owned ones.
    s.ownedSecondaryWeapon = 0b101;
    s.selectedSecondaryWeapon = 2;
    // For a base cost c this is 3c - 1: the first upgrade takes c and leaves 2c - 1, one less than
    // the 2c of the second.
    s.golds = rifle.weaponGoldUpgradeCost * 3 - 1;
    s.cash = 500;
  });
  ASSERT_TRUE(PressInStore("Tabs/Upgrades"));
  ASSERT_TRUE(PressInStore("Upgrade Panel/Next Weapon"));
  EXPECT_EQ(TextAt(StorePath("Upgrade Panel/Title")), rifle.weaponName);
  EXPECT_TRUE(Shown(StorePath("Upgrade Panel/Previous Weapon")));
  EXPECT_FALSE(Shown(StorePath("Upgrade Panel/Next Weapon")));

  ASSERT_TRUE(PressInStore("Upgrade Panel/Power/Upgrade"));
  EXPECT_EQ(Stored().golds, rifle.weaponGoldUpgradeCost * 2 - 1);
  EXPECT_EQ(Stored().cash, 500);
  EXPECT_EQ(TextAt(Track("Power", "Value")), std::to_string(rifle.currentPower + rifle.powerUpgradeValue));

  ASSERT_TRUE(PressInStore("Upgrade Panel/Power/Upgrade"));  // level 2 costs twice the base: one short
  EXPECT_TRUE(Shown("Currency Panels/Insufficient Funds"));
  EXPECT_EQ(Stored().golds, rifle.weaponGoldUpgradeCost * 2 - 1);
  // A refused purchase must leave the level alone too, so both the value and the next price stay
  // where the first upgrade put them.
  EXPECT_EQ(TextAt(Track("Power", "Value")), std::to_string(rifle.currentPower + rifle.powerUpgradeValue));
  EXPECT_EQ(TextAt(Track("Power", "Upgrade/Price")), std::to_string(rifle.weaponGoldUpgradeCost * 2));

  ASSERT_TRUE(PressInStore("Upgrade Panel/Previous Weapon"));
  EXPECT_EQ(TextAt(StorePath("Upgrade Panel/Title")), GameContent::PrimaryWeapons()->weapons[0].weaponName);
}

// The requirement of the current level of the selected map, for the weapon on show.
TEST_F(Upgrades, ALevelRequirementConcernsOnlyItsOwnWeaponSlot) {
  OpenMenu();
  ASSERT_TRUE(PressInStore("Tabs/Upgrades"));
  WeaponsManager& weapons = store->weaponManager;
  const WeaponUpgrades& required = GameContent::Maps()->SoMaps[0]->mapLevels[0].requiredWeaponUgrades;
  const WeaponInfo& sniper = GameContent::PrimaryWeapons()->weapons[0];
  // The expectations are worked out from the content, so the test holds whichever slot the level
  // asks about.
  const bool primaryAsked = required.weaponType == WeaponType::Primary;
  EXPECT_EQ(weapons.IsPowerUpgradeRequired(), primaryAsked && sniper.currentPower < required.requiredPower);
  EXPECT_EQ(weapons.IsStabilityUpgradeRequired(), primaryAsked && sniper.currentStability < required.requiredStability);

  // The slot the level does not ask about: all four questions must be answered no, however weak
  // its weapon is.
  const WeaponsList& otherSlot = primaryAsked ? *GameContent::SecondaryWeapons() : *GameContent::PrimaryWeapons();
  for (bool asked : {weapons.IsPowerUpgrade(*GameContent::Maps(), 0, 0, otherSlot, 0),
                     weapons.IsZoomUpgrade(*GameContent::Maps(), 0, 0, otherSlot, 0),
                     weapons.IsStabilityUpgrade(*GameContent::Maps(), 0, 0, otherSlot, 0),
                     weapons.IsCapacityUpgrade(*GameContent::Maps(), 0, 0, otherSlot, 0)}) {
    EXPECT_FALSE(asked);
  }
  EXPECT_FALSE(weapons.IsPowerUpgrade(*GameContent::Maps(), 99, 0, *GameContent::PrimaryWeapons(), 0));
}

// Map 0's level 1 asks the sniper rifle for power 40 and stability 40; the starting rifle has
// 20 and 30, and its zoom and capacity already meet the level.
TEST_F(Upgrades, TheTracksBelowWhatTheCurrentLevelAsksAreMarked) {
  OpenMenu([](SaveState& s) {
    s.cash = 1000;
    s.selectedMap = 0;
  });
  // Moves map 0 on to level 1 before the tab is opened, so the marks are judged against that
  // level.
  SaveManager::Instance().UnlockedMapLevel(0, 1);
  ASSERT_TRUE(PressInStore("Tabs/Upgrades"));
  Frames(1);
  auto marked = [](const std::string& track) { return Shown(Track(track, "Advice/Mark")); };
  EXPECT_TRUE(marked("Power"));
  EXPECT_TRUE(marked("Stability"));
  EXPECT_FALSE(marked("Zoom"));
  EXPECT_FALSE(marked("Capacity"));
  // Power goes from 20 to exactly the 40 asked for, which is enough to clear its mark; stability
  // is still 30 of 40.
  ASSERT_TRUE(PressInStore("Upgrade Panel/Power/Upgrade"));
  Frames(1);
  EXPECT_FALSE(marked("Power"));
  EXPECT_TRUE(marked("Stability"));
}

}  // namespace
