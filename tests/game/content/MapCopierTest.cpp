// The authoring aid copies a map between the catalogue and a separate map asset,
// and only lists the spawn points it is given.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/content/MapCopier.h"

namespace {

// Two of the four sprites are filled and the others left at their defaults, so copying is checked
// for both kinds.
std::shared_ptr<SO_Map> MakeMap(const std::string& title, int levels) {
  auto map = std::make_shared<SO_Map>();
  map->mapTitle = title;
  map->compaignButtonSprite = std::make_shared<Sprite>();
  map->superZombieButtonSprite = std::make_shared<Sprite>();
  for (int i = 0; i < levels; ++i) {
    Level level;
    level.levelTitle = title + " " + std::to_string(i);
    // Gives each level its own amount, 100, 200, 300, so levels copied in the wrong order would be
    // noticed.
    level.cash = 100 * (i + 1);
    map->mapLevels.push_back(level);
  }
  return map;
}

// Sprites are compared as pointers, so a copy must share the same sprite objects and not hold
// equal duplicates.
void ExpectSameMap(const SO_Map& a, const SO_Map& b) {
  EXPECT_EQ(a.mapTitle, b.mapTitle);
  EXPECT_EQ(a.compaignButtonSprite, b.compaignButtonSprite);
  EXPECT_EQ(a.weaponTrailButtonSprite, b.weaponTrailButtonSprite);
  EXPECT_EQ(a.extraMisstionButtonSprite, b.extraMisstionButtonSprite);
  EXPECT_EQ(a.superZombieButtonSprite, b.superZombieButtonSprite);
  // ASSERT returns from this helper, which keeps the loop from indexing past a shorter list.
  ASSERT_EQ(a.mapLevels.size(), b.mapLevels.size());
  for (size_t i = 0; i < a.mapLevels.size(); ++i) {
    EXPECT_EQ(a.mapLevels[i].levelTitle, b.mapLevels[i].levelTitle);
    EXPECT_EQ(a.mapLevels[i].cash, b.mapLevels[i].cash);
  }
}

class MapCopierTest : public ::testing::Test {
 protected:
  MapCopierTest() {
    catalogue->SoMaps = {MakeMap("Harrow", 2), MakeMap("Frostmere", 3)};
    copier->SoMapsList = catalogue;
    copier->SoMap = separate;
  }

  // The comma expression turns registration into a member initializer. It must stay the first
  // member, so the types are known before the copier is created below.
  bool registered = (RegisterContentTestTypes(), true);
  Engine engine;
  std::shared_ptr<MapsList> catalogue = std::make_shared<MapsList>();
  std::shared_ptr<SO_Map> separate = MakeMap("Draft", 1);
  MapCopier* copier = CreateEntity("Copier")->Add<MapCopier>();
};

TEST_F(MapCopierTest, CopiesBothWays) {
  // Entry 1 is Frostmere, whose 3 levels replace the draft's single one.
  copier->ArrayIndex = 1;
  copier->CopyFromMapsListToSoMap();
  ExpectSameMap(*separate, *catalogue->SoMaps[1]);

  separate->mapTitle = "Frostmere at night";
  // Going back, the catalogue's entry has to shrink from 3 levels to 2.
  separate->mapLevels.pop_back();
  copier->CopyFromSoMapToMapsList();
  ExpectSameMap(*catalogue->SoMaps[1], *separate);
  EXPECT_EQ(catalogue->SoMaps[0]->mapTitle, "Harrow") << "other maps stay as they were";
}

TEST_F(MapCopierTest, IndexOutsideTheCatalogueCopiesNothing) {
  // Covers a negative index, the first one past the two maps, and one far beyond.
  for (int index : {-1, 2, 40}) {
    copier->ArrayIndex = index;
    copier->CopyFromMapsListToSoMap();
    copier->CopyFromSoMapToMapsList();
    EXPECT_EQ(separate->mapTitle, "Draft");
    EXPECT_EQ(separate->mapLevels.size(), 1u);
    EXPECT_EQ(catalogue->SoMaps[0]->mapTitle, "Harrow");
    EXPECT_EQ(catalogue->SoMaps[1]->mapTitle, "Frostmere");
  }
}

TEST_F(MapCopierTest, CopyPlayerSpawnPointLogsOncePerHandlerAndChangesNothing) {
  std::vector<Entity*> spawns;
  for (int i = 0; i < 3; ++i) {
    Entity* level = CreateEntity("Level " + std::to_string(i));
    auto* handler = level->Add<LevelHandler>();
    spawns.push_back(CreateEntity("Spawn " + std::to_string(i)));
    handler->PlayerSpawnPoint = spawns.back();
    copier->LevelHandlers.push_back(handler);
  }
  LogCapture log;
  // Invoked by name through reflection, so the test also needs the operation to be registered. The
  // log capture starts after the setup and counts only what follows.
  TypeRegistry::Get().Find<MapCopier>()->FindOperation("CopyPlayerSpawnPoint")->invoke(copier, {});
  EXPECT_EQ(log.Count("Player Spawn Point Copied"), 3);
  for (size_t i = 0; i < spawns.size(); ++i) EXPECT_EQ(copier->LevelHandlers[i]->PlayerSpawnPoint.Get(), spawns[i]);
}

}  // namespace
