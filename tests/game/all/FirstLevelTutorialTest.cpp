// The first level of the first map teaches the game: its shipped prefab carries the
// tutorial, which marks every one of the level's enemies and none of its humans.
#include <gtest/gtest.h>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "game/all/GameTypes.h"
#include "game/content/GameContent.h"
#include "game/frontend/tutorial/TutorialPanels.h"
#include "platform/TempFolder.h"
#include "support/GameTypesOnce.h"

namespace {

// Runs the shipped game content in an engine whose data goes to a temporary folder. Members are
// built before the constructor body, so the engine exists when the services are installed.
class FirstLevel : public ::testing::Test {
 protected:
  FirstLevel() {
    RegisterGameTypesOnce();
    InstallEngineServices(engine);
  }
  // Map and level count from 0, so (0, 0) is the first level of the first map. The one frame lets
  // the spawned components start before a test looks.
  Entity* SpawnLevel(int map, int level) {
    const auto& entry = GameContent::Maps()->SoMaps[map]->mapLevels[level];
    Entity* spawned = Instantiate(*entry.LevelObject);
    engine.Step(1.0f / 60.0f, false);
    return spawned;
  }
  platform::testing::TempFolder dataFolder;
  // Declared after `dataFolder`, whose path it takes, and so destroyed before that folder.
  Engine engine{Engine::Options{.dataFolder = dataFolder.Path()}};
  LogCapture log;
};

TEST_F(FirstLevel, EveryEnemyOfTheFirstLevelIsMarkedAndTheInstructionsBegin) {
  SpawnLevel(0, 0);
  int enemies = 0;
  int marked = 0;
  for (Entity* enemy : FindEntitiesWithTag("Zombie")) {
    ++enemies;
    // Adds 1 for each marker child, so a doubled marker upsets the total as a missing one does.
    for (const Entity* child : enemy->children()) marked += child->name == "Tutorial Marker";
  }
  EXPECT_EQ(enemies, GameContent::Maps()->SoMaps[0]->mapLevels[0].requiredZombies);
  EXPECT_EQ(marked, enemies);
  for (Entity* human : FindEntitiesWithTag("Human")) {
    for (const Entity* child : human->children()) EXPECT_NE(child->name, "Tutorial Marker") << human->name;
  }
  ASSERT_NE(FindObjectOfType<TutorialPanels>(), nullptr);
}

// Tries the first map's second level and the second map's first, so neither index alone brings the
// tutorial.
TEST_F(FirstLevel, OtherLevelsCarryNoTutorial) {
  SpawnLevel(0, 1);
  SpawnLevel(1, 0);
  EXPECT_EQ(FindObjectOfType<TutorialPanels>(true), nullptr);
}

}  // namespace
