/*
 * Pins down how SaveManager spreads progress over single store keys and the one "save" record. The
 * tests call the manager, then read the raw store by literal key, so a change in a key's spelling
 * fails even if the manager still agrees with itself. Several values start from the catalogue on
 * first use and belong to the player afterwards, which makes the order of calls matter. Some
 * setters save the record themselves, while others change it in memory and leave saving to the
 * caller.
 */
#include <bit>

#include "CoreFixture.h"
#include "game/core/Helper.h"
#include "game/core/SaveManager.h"

namespace {

class KeyedProgress : public CoreFixture {
 protected:
  // The base class is built first, so the engine and its store are there when the manager is asked
  // for.
  KeyedProgress() : manager(SaveManager::Instance()) {}
  SaveManager& manager;
  std::shared_ptr<WeaponsList> primary = MakeWeaponsList(
      "PrimaryWeapons", WeaponType::Primary,
      {MakeWeapon("Hawk", WeaponBuyWith::Cash, 50, 100, 1), MakeWeapon("Viper", WeaponBuyWith::Gold, 80, 40, 2)});
  std::shared_ptr<WeaponsList> secondary =
      MakeWeaponsList("SecondaryWeapons", WeaponType::Secondary, {MakeWeapon("Bolt", WeaponBuyWith::Cash, 50, 100, 1)});
};

TEST_F(KeyedProgress, MapsAndLevelsUseTheirKeysLetterForLetter) {
  // True means the map's bit is set, that is, the map has been opened. A new player starts with
  // map 0 alone.
  EXPECT_TRUE(manager.IsMapLocked(0));
  EXPECT_FALSE(manager.IsMapLocked(1));
  EXPECT_EQ(manager.GetUnlockedMapCurrentLevel(3), 0);

  manager.UnlockedMapLevel(0, 4);
  // The map number written as text is the whole key, sign included.
  manager.UnlockedMapLevel(-2, 1);
  manager.SetTrailScene(2, 5);
  manager.SetExtraScene(1, 6);
  manager.SetSuperZombieScene(3, 7);
  EXPECT_EQ(store().GetInt("0"), 4);
  EXPECT_EQ(store().GetInt("-2"), 1);
  EXPECT_EQ(store().GetInt("WeaponTrailLevel2"), 5);
  EXPECT_EQ(store().GetInt("ExtraMissionSceneMap1"), 6);
  EXPECT_EQ(store().GetInt("SuperZombieScene3"), 7);
  EXPECT_EQ(manager.GetUnlockedMapCurrentLevel(0), 4);
  EXPECT_EQ(manager.GetTrailScene(2), 5);
  EXPECT_EQ(manager.GetExtraScene(1), 6);
  EXPECT_EQ(manager.GetSuperZombieScene(3), 7);
  EXPECT_EQ(manager.GetTrailScene(3), 0);
}

TEST_F(KeyedProgress, BitSetsWrapAtThirtyTwoAndDoNotSave) {
  // The index wraps at 32: 33 becomes bit 1, which joins the starting bit 0 to give 0b11.
  manager.UnlockMap(33);
  EXPECT_TRUE(manager.IsMapLocked(1));
  EXPECT_EQ(manager.state.unlockedMap, 0b11);
  manager.UnlockMap(31);
  // Bit 31 is the sign bit, so the value is compared as unsigned.
  EXPECT_EQ(std::bit_cast<uint32_t>(manager.state.unlockedMap), 0x8000'0003u);
  // The stored record still has the starting 1, because UnlockMap changes the state in memory and
  // leaves saving to the caller.
  EXPECT_EQ(Helper::Deserialize<SaveState>(PlayerPrefs::GetString("save"))->unlockedMap, 1);

  // 32 wraps to bit 0 of the primary set, and 1 sets bit 1 of the secondary set, value 2. The two
  // slots do not mix.
  manager.PurchaseWeapon(*primary, 32);
  manager.PurchaseWeapon(*secondary, 1);
  EXPECT_TRUE(manager.IsWeaponOwned(*primary, 0));
  EXPECT_FALSE(manager.IsWeaponOwned(*primary, 1));
  EXPECT_TRUE(manager.IsWeaponOwned(*secondary, 1));
  EXPECT_EQ(manager.state.ownedPrimaryWeapon, 1);
  EXPECT_EQ(manager.state.ownedSecondaryWeapon, 2);

  // Slot 5 is neither primary nor secondary, so the purchase changes no set and the weapon reads
  // as not owned.
  auto unknownSlot =
      MakeWeaponsList("Odd", static_cast<WeaponType>(5), {MakeWeapon("X", WeaponBuyWith::Cash, 1, 1, 1)});
  manager.PurchaseWeapon(*unknownSlot, 0);
  EXPECT_FALSE(manager.IsWeaponOwned(*unknownSlot, 0));
  EXPECT_EQ(manager.state.ownedPrimaryWeapon, 1);
  EXPECT_EQ(manager.state.ownedSecondaryWeapon, 2);
}

TEST_F(KeyedProgress, UpgradeLevelsStartAtOneOnceAndRiseByOne) {
  manager.SetPowerStartUpgradeLevel(*primary, 1);
  manager.SetZoomStartUpgradeLevel(*primary, 1);
  manager.SetStabilityStartUpgradeLevel(*secondary, 0);
  manager.SetCapacityStartUpgradeLevel(*secondary, 0);
  // The key is a prefix, the list's name, " (WeaponsList)" and the weapon's index. The prefix's
  // spelling is part of it and has to stay as it is.
  EXPECT_EQ(store().GetInt("PowerUpragdeLevelPrimaryWeapons (WeaponsList)1"), 1);
  EXPECT_EQ(store().GetInt("ZoomUpragdeLevelPrimaryWeapons (WeaponsList)1"), 1);
  EXPECT_EQ(store().GetInt("StabilityUpragdeLevelSecondaryWeapons (WeaponsList)0"), 1);
  EXPECT_EQ(store().GetInt("CapacityUpragdeLevelSecondaryWeapons (WeaponsList)0"), 1);

  manager.SetPowerUpgradeLevel(*primary, 1);
  manager.SetPowerUpgradeLevel(*primary, 1);
  // Starting again does nothing once the key exists: 1 raised twice stays 3.
  manager.SetPowerStartUpgradeLevel(*primary, 1);
  EXPECT_EQ(manager.GetPowerUpgradeLevel(*primary, 1), 3);
  EXPECT_EQ(manager.GetZoomUpgradeLevel(*primary, 1), 1);
  EXPECT_EQ(manager.GetStabilityUpgradeLevel(*primary, 1), 0);
  // Never started, this level counts as 0 and rises to 1.
  manager.SetCapacityUpgradeLevel(*primary, 0);
  EXPECT_EQ(manager.GetCapacityUpgradeLevel(*primary, 0), 1);
}

TEST_F(KeyedProgress, ActualValuesStartFromTheCatalogueOnceAndThenBelongToThePlayer) {
  // The first read stores the catalogue's 20, the default MakeWeapon leaves in place. Raising the
  // catalogue to 35 later no longer reaches the player.
  EXPECT_EQ(manager.GetWeaponPowerActualValue(*primary, 0), 20);
  EXPECT_EQ(store().GetInt("POWERPrimaryWeapons (WeaponsList)0"), 20);
  primary->weapons[0].currentPower = 35;
  EXPECT_EQ(manager.GetWeaponPowerActualValue(*primary, 0), 20);

  // With no key yet, the first call stores the catalogue's 30 and drops the 100. The second call
  // finds the key and stores 100.
  manager.SetWeaponStabilityActualValue(*primary, 1, 100);
  EXPECT_EQ(store().GetInt("STABILITYPrimaryWeapons (WeaponsList)1"), 30);
  manager.SetWeaponStabilityActualValue(*primary, 1, 100);
  EXPECT_EQ(manager.GetWeaponStabilityActualValue(*primary, 1), 100);

  // Reading has already started the key at 3, so a single set is enough to store 5.
  EXPECT_EQ(manager.GetWeaponCapacityActualValue(*secondary, 0), 3);
  manager.SetWeaponCapacityActualValue(*secondary, 0, 5);
  EXPECT_EQ(store().GetInt("CAPACITYSecondaryWeapons (WeaponsList)0"), 5);
}

TEST_F(KeyedProgress, ZoomValuesAreFloatsCopiedIntoTheRecordOfTheirSlotAndSaved) {
  // Zoom follows the same rule: 9.0 is dropped for the catalogue's 2.0, and the next call stores
  // 3.25.
  manager.SetWeaponZoomActualValue(*primary, 1, 9.0f);
  EXPECT_EQ(store().GetFloat("ZOOMPrimaryWeapons (WeaponsList)1"), 2.0f);
  EXPECT_EQ(store().GetInt("ZOOMPrimaryWeapons (WeaponsList)1", -1), -1);  // stored as a float
  manager.SetWeaponZoomActualValue(*primary, 1, 3.25f);
  manager.SetWeaponZoomActualValue(*secondary, 0, 2.0f);
  manager.SetWeaponZoomActualValue(*secondary, 0, 2.5f);
  EXPECT_EQ(manager.GetWeaponZoomActualValue(*primary, 1), 3.25f);
  // The primary list feeds sniperActualZoom and the secondary one rifleActualZoom. Both are in the
  // stored record below without a call to Save.
  EXPECT_EQ(manager.state.sniperActualZoom, 3.25f);
  EXPECT_EQ(manager.state.rifleActualZoom, 2.5f);
  const auto stored = Helper::Deserialize<SaveState>(PlayerPrefs::GetString("save"));
  EXPECT_EQ(stored->sniperActualZoom, 3.25f);
  EXPECT_EQ(stored->rifleActualZoom, 2.5f);
}

TEST_F(KeyedProgress, ListsWithTheSameAssetNameShareTheirKeys) {
  // The slot is not part of the key, so a secondary list under this name reads the primary list's
  // values.
  auto renamed = MakeWeaponsList("PrimaryWeapons", WeaponType::Secondary, primary->weapons);
  // This call just starts the key from the catalogue, and its 0 is ignored. Without it, the 70
  // would be dropped instead.
  manager.SetWeaponPowerActualValue(*primary, 0, 0);
  manager.SetWeaponPowerActualValue(*primary, 0, 70);
  manager.SetPowerStartUpgradeLevel(*primary, 0);
  EXPECT_EQ(manager.GetWeaponPowerActualValue(*renamed, 0), 70);
  EXPECT_EQ(manager.GetPowerUpgradeLevel(*renamed, 0), 1);
  EXPECT_EQ(manager.GetWeaponPowerActualValue(*secondary, 0), 20);
}

TEST_F(KeyedProgress, SuppliesAreKeyedByTitleAndFollowTheRecordOnceStarted) {
  SuppliesList supplies;
  supplies.suppliesInfo = {MakeSupply("Radar Cells", SupplyType::RadarCells, BuyWith::Gold, 5),
                           MakeSupply("Spanky Bars", SupplyType::SpankyBars, BuyWith::Cash, 5),
                           MakeSupply("Mystery", static_cast<SupplyType>(9), BuyWith::Cash, 5)};
  // Adding to a supply that was never started writes nothing.
  manager.AddSkills("Radar Cells", 3);
  EXPECT_FALSE(store().HasKey("Radar Cells"));

  manager.SetStartSkillsValue(supplies, 0, "Radar Cells", 3);
  manager.SetStartSkillsValue(supplies, 2, "Mystery", 4);
  EXPECT_EQ(manager.GetSkillsValue("Radar Cells"), 3);
  manager.AddSkills("Radar Cells", 2);
  EXPECT_EQ(store().GetInt("Radar Cells"), 5);

  // For a key that exists, the start call copies the amount from the record and ignores its own
  // number: Radar Cells go from 5 to 1. Spanky Bars need two calls, one to create the key and one
  // to copy the 8.
  manager.state.radarCells = 1;
  manager.state.spankyBars = 8;
  manager.SetStartSkillsValue(supplies, 0, "Radar Cells", 3);
  manager.SetStartSkillsValue(supplies, 1, "Spanky Bars", 3);
  manager.SetStartSkillsValue(supplies, 1, "Spanky Bars", 3);
  // Type 9 has no amount in the record to copy, so the stored 4 stays.
  manager.SetStartSkillsValue(supplies, 2, "Mystery", 0);
  EXPECT_EQ(manager.GetSkillsValue("Radar Cells"), 1);
  EXPECT_EQ(manager.GetSkillsValue("Spanky Bars"), 8);
  EXPECT_EQ(manager.GetSkillsValue("Mystery"), 4);
}

}  // namespace
