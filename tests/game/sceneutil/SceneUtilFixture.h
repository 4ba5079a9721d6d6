/*
 * Shared base for the scene-utility tests: types are registered once per suite, while each test
 * gets a fresh engine and log capture.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/all/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/sceneutil/SceneUtilTypes.h"
#include "kits/KitTypes.h"

// An engine with the engine, kit and scene-utility types registered, and templates
// made from JSON in memory.
class SceneUtilTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterEngineTypes();
    RegisterKitTypes();
    RegisterSceneUtilTypes();
  }
  static std::shared_ptr<Prefab> Template(const std::string& path, Json root) {
    auto prefab = std::make_shared<Prefab>();
    // The path is set by hand because nothing is loaded from disk; messages about a template can
    // then name it.
    prefab->path = path;
    prefab->root = std::move(root);
    return prefab;
  }
  bool Logged(std::string_view fragment) const {
    for (const LogCapture::Line& line : log.Lines()) {
      if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(0.02f, false);
  }

  // Declared before the capture, so the capture starts after the engine is built and ends before
  // it is destroyed.
  Engine engine;
  LogCapture log;
};
