#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/all/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/ads/AdRuntime.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsTypes.h"
#include "platform/adsim/SimulatedNetwork.h"

// Counts the rewards a scene event pays, as the game's paying operations would.
class RewardCounter : public Component {
 public:
  int paid = 0;
  void Pay() { ++paid; }
  static void Reflect(TypeBuilder<RewardCounter>& t) { t.Operation("Pay", &RewardCounter::Pay); }
};

// An engine with the ads types and the simulated networks in scripted mode: every
// request filled at once (unless a test says otherwise), no failures, and nobody
// watching, so each press of the viewer is the test's own.
class AdsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterEngineTypes();
    RegisterAdsTypes();
    TypeRegistry::Get().Register<RewardCounter>();
  }
  static std::filesystem::path FixtureRoot() { return std::filesystem::path(DR_SOURCE_DIR) / "tests/game/ads/fixtures"; }

  explicit AdsTest(std::string settings = "fill=1,latency=0,fail=0,seed=1") : engine(Engine::Options{FixtureRoot()}) {
    platform::adsim::AdSimSettings sim;
    EXPECT_FALSE(sim.Apply(settings));
    AdRuntime::Current().Configure(sim, false);
  }
  static std::shared_ptr<Prefab> Template(const std::string& path, Json root) {
    auto prefab = std::make_shared<Prefab>();
    prefab->path = path;
    prefab->root = std::move(root);
    return prefab;
  }
  // The manager from its template, its networks started and its first ads loaded.
  AdsManager& StartedManager() {
    AdsManager* manager = AdsManager::Instance();
    Step(2);
    return *manager;
  }
  bool Logged(std::string_view text) const { return Count(text) > 0; }
  int Count(std::string_view text) const {
    int n = 0;
    for (const LogCapture::Line& line : log.Lines()) n += line.text == text;
    return n;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(0.1f, false);
  }
  platform::adsim::AdScreen& screen() { return AdRuntime::Current().screen(); }
  // Lets a video run to its end and closes it, as a viewer who watches.
  void WatchAndClose() {
    Step(static_cast<int>(platform::adsim::SimulatedNetwork::kVideoSeconds / 0.1) + 2);
    screen().Close();
    Step();
  }

  Engine engine;
  LogCapture log;
};
