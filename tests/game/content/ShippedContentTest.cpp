// The content the game ships: it passes validation, and its catalogues hold a
// campaign a player can progress through.
#include <gtest/gtest.h>

#include <set>

#include "ContentFixture.h"
#include "game/content/ContentValidation.h"
#include "game/content/GameContent.h"

namespace {

// The ASSERT checks keep a null sprite or texture from being read further down. In a helper they
// end the helper alone, so the calling test goes on to its next item, and the text in what tells
// which picture failed.
void ExpectPictureInsideTexture(const std::shared_ptr<Sprite>& sprite, const std::string& what) {
  ASSERT_NE(sprite, nullptr) << what;
  ASSERT_NE(sprite->texture, nullptr) << what;
  glm::vec4 r = sprite->PixelRect();
  // z and w are the width and height, so x + z is the right edge: a picture at x 100 that is 60
  // wide needs a texture at least 160 pixels wide. Ending exactly on the texture's edge passes.
  EXPECT_GT(r.z * r.w, 0.0f) << what;
  EXPECT_LE(r.x + r.z, static_cast<float>(sprite->texture->width())) << what;
  EXPECT_LE(r.y + r.w, static_cast<float>(sprite->texture->height())) << what;
}

// Some weapon of the slot can be upgraded to what the level asks for.
bool Reachable(const WeaponUpgrades& need, const WeaponsList& list) {
  // One weapon has to meet all four demands by itself. If one weapon has the power and another the
  // capacity, the level still counts as out of reach, and so does an empty list.
  for (const WeaponInfo& w : list.weapons) {
    if (w.maxPower >= need.requiredPower && w.maxZoom >= static_cast<float>(need.requiredZoom) &&
        w.maxStability >= need.requiredStability && w.maxCapacity >= need.requiredCapacity) {
      return true;
    }
  }
  return false;
}

// Components of the libraries above the catalogues (the front end, the mission, the sandbox's
// demos) are registered by the program, and the end-to-end tests validate the content there
// with every type; this program knows only the engine's and the catalogues'.
TEST_F(ShippedContentTest, PassesValidation) {
  std::vector<std::string> problems = ValidateContent();
  // Drops the lines about component types this program has not registered. Any other problem stays
  // in the list and fails the test, which prints what is left.
  std::erase_if(problems, [](const std::string& line) {
    return line.find(": expected a component type, found \"") != std::string::npos;
  });
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(ShippedContentTest, MapsFormACampaignWithRisingRewardsAndDemands) {
  auto maps = GameContent::Maps();
  ASSERT_EQ(maps->SoMaps.size(), 3u);
  ExpectPictureInsideTexture(maps->lockButtonSprite, "lock picture");
  // insert reports false in second for a title already seen, so two maps with the same title fail.
  std::set<std::string> titles;
  // Both running values live outside the map loop, so the first level of a map is compared with
  // the last level of the map before it.
  int previousCash = 0;
  int previousPower = 0;
  for (const auto& map : maps->SoMaps) {
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(titles.insert(map->mapTitle).second) << map->mapTitle;
    for (const auto& picture : {map->compaignButtonSprite, map->weaponTrailButtonSprite, map->extraMisstionButtonSprite,
                                map->superZombieButtonSprite}) {
      ExpectPictureInsideTexture(picture, map->mapTitle);
    }
    EXPECT_GE(map->mapLevels.size(), 6u) << map->mapTitle;
    for (const Level& level : map->mapLevels) {
      const std::string where = map->mapTitle + " / " + level.levelTitle;
      EXPECT_NE(level.levelTitle, "Level Name") << where;
      EXPECT_FALSE(level.levelDetails.empty()) << where;
      // Equal rewards may follow each other: 100, 100, 150 passes, while 100, 90 fails.
      EXPECT_GE(level.cash, previousCash) << where;
      previousCash = level.cash;
      const WeaponUpgrades& need = level.requiredWeaponUgrades;
      // Levels that ask for a secondary weapon neither check nor move the running power. Primary
      // 30, secondary 10, primary 40 passes, because 40 is compared with 30.
      if (need.weaponType == WeaponType::Primary) {
        EXPECT_GE(need.requiredPower, previousPower) << where;
        previousPower = need.requiredPower;
      }
      // The slot the level names picks the catalogue, so a primary demand cannot be met by a
      // secondary weapon.
      const auto& list =
          need.weaponType == WeaponType::Primary ? GameContent::PrimaryWeapons() : GameContent::SecondaryWeapons();
      EXPECT_TRUE(Reachable(need, *list)) << where;
    }
  }
}

// The list names and supply titles are parts of stored progress keys.
TEST_F(ShippedContentTest, StoreKeysStayAsShipped) {
  // The name is built into keys such as "PowerUpragdeLevelPrimaryWeapons (WeaponsList)1". Under
  // another name the stored levels would no longer be found.
  EXPECT_EQ(GameContent::PrimaryWeapons()->name, "PrimaryWeapons");
  EXPECT_EQ(GameContent::SecondaryWeapons()->name, "SecondaryWeapons");
  auto supplies = GameContent::Supplies();
  // A supply's title is its whole key. The size is asserted first because the entries are then
  // read by index, which also pins their order.
  ASSERT_EQ(supplies->suppliesInfo.size(), 2u);
  EXPECT_EQ(supplies->suppliesInfo[0].title, "Radar Cells");
  EXPECT_EQ(supplies->suppliesInfo[0].supplyType, SupplyType::RadarCells);
  EXPECT_EQ(supplies->suppliesInfo[1].title, "Spanky Bars");
  EXPECT_EQ(supplies->suppliesInfo[1].supplyType, SupplyType::SpankyBars);
  for (const SupplyInfo& s : supplies->suppliesInfo) ExpectPictureInsideTexture(s.referenceSprite, s.title);
}

TEST_F(ShippedContentTest, WeaponListsRiseInRankAndMapProgress) {
  struct Expectation {
    std::shared_ptr<WeaponsList> list;
    WeaponType type;
    size_t atLeast;
  };
  // The last number is the least count of weapons in the slot. It is asserted to be above zero
  // before weapons[0] is read.
  for (const auto& [list, type, atLeast] : {Expectation{GameContent::PrimaryWeapons(), WeaponType::Primary, 6},
                                            Expectation{GameContent::SecondaryWeapons(), WeaponType::Secondary, 4}}) {
    EXPECT_EQ(list->weaponType, type);
    ASSERT_GE(list->weapons.size(), atLeast) << list->name;
    EXPECT_LE(list->weapons[0].weaponRank, 1) << "the granted weapon is usable by a new player";
    for (size_t i = 0; i < list->weapons.size(); ++i) {
      const WeaponInfo& w = list->weapons[i];
      ExpectPictureInsideTexture(w.weaponSprite, w.weaponName);
      // The first weapon has no predecessor to compare with, but its picture has been checked by
      // now.
      if (i == 0) continue;
      const WeaponInfo& before = list->weapons[i - 1];
      // Rank and power must rise strictly from one weapon to the next, while neighbours may share
      // an unlock map: maps 0, 0, 1 pass, 0, 1, 0 fail.
      EXPECT_GT(w.weaponRank, before.weaponRank) << w.weaponName;
      EXPECT_GE(w.unlockedMap, before.unlockedMap) << w.weaponName;
      EXPECT_GT(w.maxPower, before.maxPower) << w.weaponName;
    }
  }
}

}  // namespace
