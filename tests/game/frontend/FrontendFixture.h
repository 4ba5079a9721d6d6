#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/all/GameTypes.h"
#include "platform/TempFolder.h"

// An engine on the shipped content (or on `assetsRoot`), a memory store, a silent audio
// backend and the log captured; the front end's types registered.
class FrontendFixture : public ::testing::Test {
 protected:
  explicit FrontendFixture(std::filesystem::path assetsRoot = {}) : engine(Options(assetsRoot, dataFolder)) {
    InstallEngineServices(engine);
  }

  // Steps frames of 1/60 s until `done` holds; false when it never did within `frames`.
  // Frames are a millisecond apart at least, so that a loading worker gets its turn.
  bool StepUntil(const std::function<bool()>& done, int frames = 2000) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine.Step(1.0f / 60.0f, false);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  bool StepUntilScene(const std::string& name) {
    return StepUntil([&] { return SceneManager::GetActiveScene().name == name; });
  }

  // Whether a captured log line holds `text`.
  bool Logged(std::string_view text) const {
    for (const auto& line : log.Lines()) {
      if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  platform::testing::TempFolder dataFolder;
  Engine engine;
  LogCapture log;

 private:
  static Engine::Options Options(const std::filesystem::path& assetsRoot, const platform::testing::TempFolder& data) {
    static const bool registered = [] {
      AudioSystem::UseNullBackend();
      RegisterEngineTypes();
      RegisterGameTypes();  // the shipped mission scenes that Play loads hold every game type
      return true;
    }();
    (void)registered;
    return Engine::Options{.assetsRoot = assetsRoot, .dataFolder = data.Path()};
  }
};
