#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterTypes.h"
#include "game/content/GameContentTypes.h"
#include "game/core/GameCoreTypes.h"
#include "game/core/SaveManager.h"
#include "game/frontend/FrontendTypes.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionFlowTypes.h"
#include "kits/KitTypes.h"
#include "platform/TempFolder.h"

// An engine on a small mission content folder (tests/game/mission/fixtures/flow): a map of
// four levels whose level prefab holds three zombies, a human and the player's spawn; a
// mission scene (build index 2, map 0) with the controller, every HUD panel, the level-end
// camera and the cinematic's watcher; the same scene without the watcher (3, map 1); and
// the scene again for map 2 (4), a map of one level whose prefab cannot be instanced.
class MissionFlowTest : public ::testing::Test {
 protected:
  static constexpr int kMissionScene = 2;
  static constexpr int kNoCinematicScene = 3;  // map 1
  static constexpr int kRidgeScene = 4;         // map 2, whose one level cannot be spawned
  static constexpr float kFrame = 1.0f / 60.0f;

  static void SetUpTestSuite() {
    AudioSystem::UseNullBackend();
    RegisterEngineTypes();
    RegisterKitTypes();
    RegisterGameContentTypes();
    RegisterGameCoreTypes();
    RegisterFrontendTypes();
    RegisterCharacterTypes();
    RegisterMissionFlowTypes();
  }

  MissionFlowTest() { InstallEngineServices(engine); }

  SaveState& record() { return SaveManager::Instance().state; }

  // Saves the record with the choice of `map` and `level` (the record's owner goes with the
  // scene it lives in), loads a mission scene and runs its first frame.
  GameManager& Mission(int map, int level, int scene = kMissionScene) {
    record().selectedMap = map;
    record().selectedLevel = level;
    SaveManager::Instance().Save();
    EXPECT_TRUE(SceneManager::LoadScene(scene));
    Step();
    return GameManager::Instance();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame, false);
  }

  // Steps frames, a millisecond apart so the loading worker gets its turn, until the scene
  // named `name` is the active one; false when it never came.
  bool StepUntilScene(std::string_view name) {
    for (int i = 0; i < 2000 && SceneManager::GetActiveScene().name != name; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return SceneManager::GetActiveScene().name == name;
  }

  static bool Shown(std::string_view panel) {
    Entity* e = FindEntity(panel);
    return e && e->Get<Canvas>()->enabled();
  }
  static std::string TextOf(std::string_view panel, std::string_view child) {
    Entity* e = FindEntity(panel);
    Entity* holder = e ? e->FindChild(child) : nullptr;
    Text* text = holder ? holder->Get<Text>() : nullptr;
    return text ? text->text : "<no text " + std::string(panel) + "/" + std::string(child) + ">";
  }
  bool Logged(std::string_view text) const {
    for (const auto& line : log.Lines()) {
      if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  platform::testing::TempFolder dataFolder;
  Engine engine{Engine::Options{.assetsRoot = DR_SOURCE_DIR "/tests/game/mission/fixtures/flow",
                                .dataFolder = dataFolder.Path()}};
  LogCapture log;
};
