/*
 * Gives a test a fresh engine that it steps by hand. Types and the null audio backend are set up
 * once per suite, while the engine is a member and so is new for each test. A test loads a scene
 * from JSON, then calls Run or RunSeconds to let it act; no time passes in between.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "kits/KitTypes.h"
#include "kits/controls/OnScreenControls.h"
#include "kits/fps/FpsCameraController.h"

// An engine with every engine and kit type, the shipped assets, a 1280 x 720 headless
// screen and 60 fps frames; scenes come from JSON text (prefabs from the assets).
class KitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterEngineTypes();
    RegisterKitTypes();
    AudioSystem::UseNullBackend();
  }

  KitTest() {
    InstallEngineServices(engine);
    engine.System<RenderSystem>().SetHeadlessScreenSize({1280, 720});
    // These two are static and outlive a test, so they are set again here; other tests change
    // them.
    FpsCameraController::lookSensitivity = 1.0f;
    OnScreenControls::touchSensitivity = 0.06f;
  }

  // Entities are woken only after the whole scene is built. Malformed JSON throws from parse.
  static void LoadScene(const std::string& json) {
    SceneBlueprint blueprint;
    blueprint.assetPath = "scenes/kit-test.json";
    blueprint.name = "kit-test";
    blueprint.doc = nlohmann::json::parse(json);
    WakeEntities(BuildScene(blueprint, SceneManager::CreateScene(blueprint.name)));
  }

  void Run(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame, false);
  }
  // Adding 0.5 rounds to the nearest frame, so 0.15 s gives 9 frames even if the division lands
  // just below 9.
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kFrame + 0.5f)); }

  static constexpr float kFrame = 1.0f / 60.0f;
  Engine engine;
};
