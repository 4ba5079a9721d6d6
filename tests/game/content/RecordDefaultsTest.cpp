// A freshly authored record carries the documented defaults, every field is
// reflected under its content name, and the weapon price follows the currency.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/content/LevelList.h"
#include "game/content/MapButtonsClass.h"
#include "game/content/MapCopier.h"
#include "game/content/MapsList.h"
#include "game/content/SuppliesList.h"
#include "game/content/WeaponUpdatesValue.h"
#include "game/content/WeaponsList.h"

namespace {

// Lists the field names of T in the order the registry holds them. It goes through Register and
// not Find, so a test needs no registration beforehand.
template <class T>
std::vector<std::string> FieldNames() {
  std::vector<std::string> names;
  for (const FieldInfo& f : TypeRegistry::Get().Register<T>().fields) names.push_back(f.name);
  return names;
}

// These defaults matter beyond new records: a field left out of a content file keeps its default,
// so changing a number here changes what existing files mean.
TEST(RecordDefaults, NewLevel) {
  Level level;
  EXPECT_EQ(level.levelTitle, "Level Name");
  // A new level has neither a prefab nor a spawn path until an author supplies them.
  EXPECT_EQ(level.LevelObject, nullptr);
  EXPECT_EQ(level.PlayerSpawnPosition, "");
  EXPECT_EQ(level.levelDetails, "");
  EXPECT_FLOAT_EQ(level.zombieHealthIncrement, 20.0f);
  EXPECT_EQ(level.gold, 2);
  EXPECT_EQ(level.cash, 100);
  EXPECT_EQ(level.headshotReward, 30);
  // Already meets the validation rule of at least 1 required zombie.
  EXPECT_EQ(level.requiredZombies, 2);
  // The nested record is built with its own defaults, the ones checked in full by the next test.
  EXPECT_EQ(level.requiredWeaponUgrades.weaponType, WeaponType::Primary);
  EXPECT_EQ(level.requiredWeaponUgrades.requiredPower, 30);
}

// Checked separately from Level, so a changed default can be traced to this record and not to the
// one that contains it.
TEST(RecordDefaults, NewWeaponUpgrades) {
  WeaponUpgrades upgrades;
  EXPECT_EQ(upgrades.weaponType, WeaponType::Primary);
  EXPECT_EQ(upgrades.requiredPower, 30);
  EXPECT_EQ(upgrades.requiredZoom, 2);
  EXPECT_EQ(upgrades.requiredStability, 70);
  EXPECT_EQ(upgrades.requiredCapacity, 10);
}

TEST(RecordDefaults, NewWeapon) {
  WeaponInfo w;
  EXPECT_EQ(w.weaponName, "");
  EXPECT_EQ(w.weaponSprite, nullptr);
  EXPECT_EQ(w.unlockedMap, 0);
  // With Cash as the default currency, an untouched weapon costs its weaponCashUpgradeCost of 50,
  // and the gold cost of 100 stays unused.
  EXPECT_EQ(w.buyWith, WeaponBuyWith::Cash);
  EXPECT_EQ(w.weaponCashUpgradeCost, 50);
  EXPECT_EQ(w.weaponGoldUpgradeCost, 100);
  EXPECT_EQ(w.weaponRank, 3);
  EXPECT_EQ(w.powerUpgradeValue, 20);
  EXPECT_FLOAT_EQ(w.zoomUpgradeValue, 1.0f);
  EXPECT_EQ(w.stabilityUpgradeValue, 10);
  EXPECT_EQ(w.capacityUpgradeValue, 2);
  // In each group of three the current value lies within its limits: power 10 <= 20 <= 80,
  // stability 30 <= 30 <= 80, capacity 3 <= 3 <= 7. Content validation demands this order for
  // capacity and zoom, so a default outside its limits would make a weapon that omits the fields
  // invalid.
  EXPECT_EQ(w.minPower, 10);
  EXPECT_EQ(w.maxPower, 80);
  EXPECT_EQ(w.currentPower, 20);
  // The limits 2 and 4 also lie inside the range of 2 to 20 that validation allows for a zoom.
  EXPECT_FLOAT_EQ(w.minZoom, 2.0f);
  EXPECT_FLOAT_EQ(w.maxZoom, 4.0f);
  EXPECT_FLOAT_EQ(w.currentZoom, 2.0f);
  EXPECT_EQ(w.minStability, 30);
  EXPECT_EQ(w.maxStability, 80);
  EXPECT_EQ(w.currentStability, 30);
  EXPECT_EQ(w.minCapacity, 3);
  EXPECT_EQ(w.maxCapacity, 7);
  EXPECT_EQ(w.currentCapcity, 3);
  EXPECT_FLOAT_EQ(w.reloadTime, 0.25f);
  // Must stay above 0, since validation refuses a fire rate of 0.
  EXPECT_FLOAT_EQ(w.fireRate, 0.1f);
  EXPECT_EQ(w.criticalHit, 10);
}

TEST(RecordDefaults, NewSupply) {
  SupplyInfo s;
  EXPECT_EQ(s.title, "");
  EXPECT_EQ(s.supplyType, SupplyType::RadarCells);
  // Supplies default to Gold where weapons default to Cash, though both defaults have the numeric
  // value 0.
  EXPECT_EQ(s.buyWith, BuyWith::Gold);
  EXPECT_EQ(s.purchaseCost, 5);
  EXPECT_EQ(s.skillAmount, 3);
  EXPECT_EQ(s.referenceSprite, nullptr);
}

// The two currency enumerations run in opposite orders; stored data depends on it.
TEST(RecordDefaults, EnumerationValues) {
  // The casts pin the numbers themselves, so inserting or reordering an enumerator fails here even
  // though code using the names would still compile.
  EXPECT_EQ(static_cast<int>(WeaponType::Primary), 0);
  EXPECT_EQ(static_cast<int>(WeaponType::Secondary), 1);
  // A 0 means Cash for a weapon but Gold for a supply. Carrying a currency from one enumeration to
  // the other through its number would swap it, so it has to be converted by name.
  EXPECT_EQ(static_cast<int>(WeaponBuyWith::Cash), 0);
  EXPECT_EQ(static_cast<int>(WeaponBuyWith::Gold), 1);
  EXPECT_EQ(static_cast<int>(BuyWith::Gold), 0);
  EXPECT_EQ(static_cast<int>(BuyWith::Cash), 1);
  EXPECT_EQ(static_cast<int>(SupplyType::RadarCells), 0);
  EXPECT_EQ(static_cast<int>(SupplyType::SpankyBars), 1);
}

// The two costs differ, so the result shows which field was used. The price is worked out on each
// call: changing buyWith on the same record moves it from 500 to 40.
TEST(WeaponCost, FollowsTheCurrency) {
  WeaponInfo w;
  w.weaponCashUpgradeCost = 500;
  w.weaponGoldUpgradeCost = 40;
  EXPECT_EQ(w.weaponCost(), 500);
  w.buyWith = WeaponBuyWith::Gold;
  EXPECT_EQ(w.weaponCost(), 40);
  // Values on either side of the enumeration, 2 and -1, give a cost of 0 and do not fall back to
  // one of the currencies.
  w.buyWith = static_cast<WeaponBuyWith>(2);
  EXPECT_EQ(w.weaponCost(), 0);
  w.buyWith = static_cast<WeaponBuyWith>(-1);
  EXPECT_EQ(w.weaponCost(), 0);
}

// The field names are the vocabulary of the content files and of every reader.
TEST(Reflection, FieldNamesInOrder) {
  // Vectors are compared element by element, so spelling, order and count all matter. A renamed
  // field would make files that still use the old key fail to load, as the loader refuses unknown
  // keys. Names such as currentCapcity must therefore match the content files letter for letter.
  EXPECT_EQ(FieldNames<WeaponInfo>(), (std::vector<std::string>{"weaponName",
                                                                "weaponSprite",
                                                                "unlockedMap",
                                                                "buyWith",
                                                                "weaponCashUpgradeCost",
                                                                "weaponGoldUpgradeCost",
                                                                "weaponRank",
                                                                "powerUpgradeValue",
                                                                "zoomUpgradeValue",
                                                                "stabilityUpgradeValue",
                                                                "capacityUpgradeValue",
                                                                "minPower",
                                                                "maxPower",
                                                                "currentPower",
                                                                "minZoom",
                                                                "maxZoom",
                                                                "currentZoom",
                                                                "minStability",
                                                                "maxStability",
                                                                "currentStability",
                                                                "minCapacity",
                                                                "maxCapacity",
                                                                "currentCapcity",
                                                                "reloadTime",
                                                                "fireRate",
                                                                "criticalHit"}));
  // The key requiredWeaponUgrades holds a whole WeaponUpgrades record, whose own fields are
  // checked next.
  EXPECT_EQ(FieldNames<Level>(),
            (std::vector<std::string>{"levelTitle", "LevelObject", "PlayerSpawnPosition", "levelDetails",
                                      "zombieHealthIncrement", "gold", "cash", "headshotReward", "requiredZombies",
                                      "requiredWeaponUgrades"}));
  EXPECT_EQ(FieldNames<WeaponUpgrades>(), (std::vector<std::string>{"weaponType", "requiredPower", "requiredZoom",
                                                                    "requiredStability", "requiredCapacity"}));
  EXPECT_EQ(FieldNames<SupplyInfo>(), (std::vector<std::string>{"title", "supplyType", "buyWith", "purchaseCost",
                                                                "skillAmount", "referenceSprite"}));
  // One list serves both SO_Map and Map, so a field added to one of them and not to the other
  // fails here.
  const std::vector<std::string> mapFields{"mapTitle",
                                           "compaignButtonSprite",
                                           "weaponTrailButtonSprite",
                                           "extraMisstionButtonSprite",
                                           "superZombieButtonSprite",
                                           "mapLevels"};
  EXPECT_EQ(FieldNames<SO_Map>(), mapFields);
  EXPECT_EQ(FieldNames<Map>(), mapFields);
  EXPECT_EQ(FieldNames<MapsList>(),
            (std::vector<std::string>{"levelButtonsDefaultSprite", "lockButtonSprite", "maps", "SoMaps"}));
  // The "name" and "type" keys of a catalogue file are absent from these lists, although the
  // loader accepts them, so they are not ordinary reflected fields of the type.
  EXPECT_EQ(FieldNames<WeaponsList>(), (std::vector<std::string>{"weaponType", "weapons"}));
  EXPECT_EQ(FieldNames<SuppliesList>(), (std::vector<std::string>{"suppliesInfo"}));
  EXPECT_EQ(FieldNames<UpdateValues>(),
            (std::vector<std::string>{"powerUpdate", "zoomUpdate", "stabilityUpdate", "capacityUpdate"}));
  EXPECT_EQ(FieldNames<MapButtonsClass>(), (std::vector<std::string>{"parentPanel", "buttonPanel"}));
  // Only data fields appear here. Operations such as CopyPlayerSpawnPoint are looked up
  // separately, through FindOperation.
  EXPECT_EQ(FieldNames<MapCopier>(), (std::vector<std::string>{"SoMapsList", "SoMap", "ArrayIndex", "LevelHandlers"}));
  EXPECT_EQ(FieldNames<LevelObject>(), (std::vector<std::string>{"levelsPrefabs", "playerSpawnPosition"}));
}

}  // namespace
