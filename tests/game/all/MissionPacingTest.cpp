// How long the shipped mission scenes give the player: every character's wait counts in game
// seconds, once per frame, and no enemy leaves before the opening flight has ended; on the
// first level of the first map the zombies stand still long enough to learn the controls.
#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/all/GameTypes.h"
#include "game/characters/NPCAI.h"
#include "game/core/SaveManager.h"
#include "kits/camera_path/CameraPath.h"
#include "platform/TempFolder.h"
#include "support/GameTypesOnce.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 60;
// Seconds a new player has on the tutorial level before the first zombie sets off.
constexpr float kTutorialStandStill = 30.0f;

class MissionPacing : public ::testing::Test {
 protected:
  MissionPacing() {
    RegisterGameTypesOnce();
    InstallEngineServices(engine);
  }
  void Open(int map, int level) {
    SaveManager::Instance().state.selectedMap = map;
    SaveManager::Instance().state.selectedLevel = level;
    SaveManager::Instance().Save();
    ASSERT_TRUE(SceneManager::LoadScene(2 + map));
    for (int i = 0; i < kFrames; ++i) engine.Step(kFrame, false);
  }
  static float FlightSeconds(const CameraPath& path) {
    float seconds = 0.0f;
    for (size_t i = 1; i < path.waypoints.size(); ++i) {
      const float own = path.waypoints[i].travelTime;
      seconds += own > 0.0f ? own : path.travelTime;
    }
    return seconds;
  }
  // The soonest an enemy of the open level sets off, in seconds from the scene's start.
  static float FirstLeave() {
    float first = std::numeric_limits<float>::max();
    for (NPCAI* ai : FindObjectsOfType<NPCAI>()) {
      if (ai->IsEnemy()) first = std::min(first, ai->startDelay);
    }
    return first;
  }

  platform::testing::TempFolder dataFolder;
  Engine engine{Engine::Options{.dataFolder = dataFolder.Path()}};
  LogCapture log;
};

TEST_F(MissionPacing, WaitsCountGameTimeAndEnemiesLeaveAfterTheOpening) {
  for (int map = 0; map < 3; ++map) {
    Open(map, 1);
    const CameraPath* opening = FindObjectOfType<CameraPath>();
    ASSERT_NE(opening, nullptr) << "map " << map;
    int enemies = 0;
    for (NPCAI* ai : FindObjectsOfType<NPCAI>()) {
      if (!ai->IsEnemy()) continue;
      ++enemies;
      EXPECT_NEAR(ai->delayTimer, kFrames * kFrame, 0.5f * kFrame) << "map " << map << " " << ai->entity().name;
    }
    EXPECT_GT(enemies, 0) << "map " << map;
    EXPECT_GE(FirstLeave(), FlightSeconds(*opening)) << "map " << map;
  }
}

TEST_F(MissionPacing, TheTutorialsZombiesStandStillWhileThePlayerLearns) {
  Open(0, 0);
  EXPECT_GE(FirstLeave(), kTutorialStandStill);
}

}  // namespace
