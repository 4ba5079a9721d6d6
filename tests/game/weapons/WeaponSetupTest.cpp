/*
 * Checks how the rig fills its two weapon slots at start-up from the save record and the
 * catalogues. The record picks a weapon by index, its upgraded values replace the authored
 * statistics, and a weapon trial or a bad index changes the pick. The save is therefore prepared
 * before the rig is spawned, and the results are read from the weapons in slots 1 and 2. The last
 * test removes the catalogues to show what the rig does without them.
 */
#include "RigFixture.h"

namespace {

class WeaponSetup : public RigFixture {
 protected:
  // Upgrades a weapon as the store does: its actual values exist from their first read.
  void Upgrade(int weapon, int power, float zoom, int stability, int capacity) {
    WeaponsList& list = *primary();
    save.GetWeaponPowerActualValue(list, weapon);
    save.GetWeaponZoomActualValue(list, weapon);
    save.GetWeaponStabilityActualValue(list, weapon);
    save.GetWeaponCapacityActualValue(list, weapon);
    save.SetWeaponPowerActualValue(list, weapon, power);
    save.SetWeaponZoomActualValue(list, weapon, zoom);
    save.SetWeaponStabilityActualValue(list, weapon, stability);
    save.SetWeaponCapacityActualValue(list, weapon, capacity);
  }
};

TEST_F(WeaponSetup, TheChosenRiflesTakeTheSlotsWithTheirUpgradedStatistics) {
  save.state.selectedPrimaryWeapon = 2;
  save.state.selectedSecondaryWeapon = 1;
  // Weapon 2 gets power 77, zoom 3, stability 30 and capacity 9, values that the checks below can
  // trace one by one.
  Upgrade(2, 77, 3.0f, 30, 9);
  SpawnRig();

  const WeaponInfo& stalker = primary()->weapons[2];
  FpsWeapon& sniper = WeaponIn(1);
  EXPECT_EQ(sniper.entity().name, "stalker_r7");
  EXPECT_TRUE(sniper.entity().activeInHierarchy());
  EXPECT_EQ(sniper.damage, 77);
  // The view is 60 degrees divided by the zoom: 60 / 3 = 20.
  EXPECT_FLOAT_EQ(sniper.zoomedFieldOfView, 20.0f);
  // The division happens before the cast, in the catalogue's own number type, and the expectation
  // must round the same way. A higher stability gives a smaller sway.
  EXPECT_FLOAT_EQ(sniper.idleSway, static_cast<float>(stalker.maxStability / 30));
  EXPECT_FLOAT_EQ(sniper.zoomedSway, sniper.idleSway);
  // One capacity value fills the rounds left, the reload and the magazine, so the weapon starts
  // full.
  EXPECT_EQ(sniper.roundsLeft, 9);
  EXPECT_EQ(sniper.roundsPerReload, 9);
  EXPECT_EQ(sniper.roundsPerMagazine, 9);
  EXPECT_FLOAT_EQ(sniper.timeBetweenShots, stalker.fireRate);
  EXPECT_EQ(setup().currentSniper.Get(), sniper.weaponModel.Get());

  // The rifle takes its actual values as the catalogue starts them.
  const WeaponInfo& brushfire = secondary()->weapons[1];
  FpsWeapon& rifle = WeaponIn(2);
  EXPECT_EQ(rifle.entity().name, "brushfire_ar");
  // The second weapon is set up but put away, since the sniper rifle starts in hand.
  EXPECT_FALSE(rifle.entity().activeSelf());
  EXPECT_EQ(rifle.damage, brushfire.currentPower);
  EXPECT_EQ(rifle.roundsPerMagazine, brushfire.currentCapcity);
  EXPECT_FLOAT_EQ(rifle.zoomedFieldOfView, 60.0f / brushfire.currentZoom);

  // The rifles that were not chosen stay in the rig but must be inactive.
  for (const Ref<Entity>& other : setup().sniperList) {
    if (other.Get() != &sniper.entity()) {
      EXPECT_FALSE(other->activeSelf()) << other->name;
    }
  }
}

TEST_F(WeaponSetup, AWeaponTrialLendsTheTrialRifleAndAnIndexOutsideTheSceneFallsBackToTheFirst) {
  save.state.selectedPrimaryWeapon = 0;
  save.state.isTrailMissionSelected = true;
  // The record selects weapon 0, but the trial flag makes index 4 take the slot for this run.
  save.state.trailMissionSelectedWeapon = 4;
  // The scene's list has four rifles, indices 0 to 3, so 17 falls back to index 0,
  // "scout_carbine".
  save.state.selectedSecondaryWeapon = 17;
  SpawnRig();
  EXPECT_EQ(WeaponIn(1).entity().name, "harbinger_50");
  EXPECT_EQ(WeaponIn(1).damage, primary()->weapons[4].currentPower);
  EXPECT_EQ(WeaponIn(2).entity().name, "scout_carbine");
  EXPECT_TRUE(
      log.Contains("AddSelectedWeapon: the record's rifle 17 is not in the scene's list of 4; the first one is used"));
}

TEST_F(WeaponSetup, WithoutCataloguesTheAuthoredStatisticsStay) {
  auto prefab = Assets::Load<Prefab>("prefabs/player/player_rig.json");
  Prefab bare;
  // The tree is copied, so the erasing below does not alter the loaded prefab.
  bare.root = prefab->root;
  for (Json& component : bare.root["components"]) {
    // Just the two catalogue references go; the component itself stays and reports each missing
    // one.
    if (component["type"] == "AddSelectedWeapon") component.erase("primaryWeapon"), component.erase("secondaryWeapon");
  }
  // SpawnRig would load the shipped prefab, so its steps are repeated here, including the
  // assignment to `rig` that WeaponIn relies on.
  rig = Instantiate(bare);
  Run(1);
  EXPECT_EQ(WeaponIn(1).damage, 100);  // as the rig authors it
  EXPECT_TRUE(
      log.Contains("Primary Weapon Object is not assign, Power of weapon will not effect according to menu values"));
  EXPECT_TRUE(
      log.Contains("Seconday Weapon Object is not assign, Power of weapon will not effect according to menu values"));
}

}  // namespace
