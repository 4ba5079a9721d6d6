// What an ad costs the frame it comes or goes in: showing and hiding the banner, and an
// interstitial coming on screen and being closed, against a frame with nothing changing
// (the goal: each under 1 ms). The ads manager, its presenter and the simulated networks
// run as in the game, on a 1280x720 headless screen; networks answer at once and always fill.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/all/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "game/ads/AdRuntime.h"
#include "game/ads/AdsManager.h"
#include "game/all/GameTypes.h"
#include "platform/adsim/SimulatedNetwork.h"

namespace {

struct AdsWorld {
  AdsWorld() : engine(Options()) {
    engine.System<RenderSystem>().SetHeadlessScreenSize({1280, 720});
    platform::adsim::AdSimSettings settings;
    settings.Apply("fill=1,latency=0,fail=0,seed=1");
    AdRuntime::Current().Configure(settings, false);
    manager = AdsManager::Instance();
    Step(3);
    manager->FncShowBanner({}, BannerTypes::Adaptive, BannerPositions::Top);
    Step(3);
  }
  static Engine::Options Options() {
    static const bool registered = [] {
      RegisterEngineTypes();
      RegisterGameTypes();
      return true;
    }();
    (void)registered;
    return Engine::Options{.assetsRoot = std::filesystem::path(DR_SOURCE_DIR) / "assets"};
  }
  void Step(int frames = 1, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine.Step(seconds, true);  // with the UI laid out and drawn into its lists
  }
  LogCapture quiet;  // the manager's event lines, off the report
  Engine engine;
  AdsManager* manager = nullptr;
};

void BM_FrameWithNothingChanging(benchmark::State& state) {
  AdsWorld world;
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameWithNothingChanging)->Unit(benchmark::kMicrosecond);

// Each iteration is two frames: one that shows the banner, one that hides it.
void BM_FramesShowingThenHidingTheBanner(benchmark::State& state) {
  AdsWorld world;
  for (auto _ : state) {
    world.manager->FncShowBanner({}, BannerTypes::Adaptive, BannerPositions::Top);
    world.Step();
    world.manager->FncHideBanner();
    world.Step();
  }
}
BENCHMARK(BM_FramesShowingThenHidingTheBanner)->Unit(benchmark::kMicrosecond);

// Each iteration is two frames: the interstitial comes on screen, and it is closed (its
// close delay passed outside the timing), plus the frame its replacement loads in.
void BM_FramesShowingThenClosingAnInterstitial(benchmark::State& state) {
  AdsWorld world;
  auto& screen = AdRuntime::Current().screen();
  for (auto _ : state) {
    world.manager->FncShowInterstitial({AdNetworks::Admob});
    world.Step();
    state.PauseTiming();
    screen.Advance(platform::adsim::SimulatedNetwork::kCloseDelaySeconds);
    state.ResumeTiming();
    screen.Close();
    world.Step();
    world.Step();
  }
}
BENCHMARK(BM_FramesShowingThenClosingAnInterstitial)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
