// The menu's frames while the cross-promotion's descriptor is slow to come: a local server holds
// its answer for 5 s, then serves the sample descriptor and icons, so the run also covers the
// answer's arrival, the cache write and the page's fill. Frames are stepped on wall time without
// drawing; the counters are the worst frame (and when it came) and the mean, in milliseconds (the
// goal: no frame over 20 ms, i.e. nothing on the game thread waits for the network).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/all/GameTypes.h"
#include "game/promo/InhouseAdsHandler.h"
#include "platform/TempFolder.h"
#include "platform/files/Files.h"
#include "support/LocalHttpServer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kServerHold = std::chrono::seconds(5);
constexpr auto kRun = std::chrono::milliseconds(6500);

std::string Asset(const std::string& relative) {
  return platform::files::ReadText(std::string{DR_SOURCE_DIR} + "/assets/" + relative).value_or("");
}

// The sample descriptor with its icon addresses on the bench's server.
void ServeSample(LocalHttpServer& server) {
  std::string descriptor = Asset("promo/descriptor.json");
  const std::string shipped = "http://127.0.0.1:8000";
  for (size_t at; (at = descriptor.find(shipped)) != std::string::npos;) {
    descriptor.replace(at, shipped.size(), server.Url(""));
  }
  server.Set("/descriptor.json", {.body = descriptor, .delay = kServerHold});
  for (const char* name : {"night_convoy", "ridge_runner", "deadeye_range"}) {
    server.Set(std::string{"/icons/"} + name + ".png", {.body = Asset(std::string{"promo/icons/"} + name + ".png")});
  }
}

void MenuFramesWhileTheDescriptorIsSlow(benchmark::State& state) {
  static const bool registered = [] {
    RegisterEngineTypes();
    RegisterGameTypes();
    return true;
  }();
  (void)registered;
  AudioSystem::UseNullBackend();
  const LogCapture quiet;
  for (auto _ : state) {
    platform::testing::TempFolder data;
    LocalHttpServer server;
    ServeSample(server);
    InhouseAdsHandler::ResetRunState();
    InhouseAdsHandler::SetDescriptorUrlOverride(server.Url("/descriptor.json"));
    Engine engine(Engine::Options{.assetsRoot = DR_SOURCE_DIR "/assets", .dataFolder = data.Path()});
    InstallEngineServices(engine);
    SceneManager::LoadScene(state.range(0) == 0 ? "menu" : "promo");
    engine.Step(1.0f / 60.0f, false);  // the scene's load and first frame are not a steady frame

    double worstMs = 0.0;
    double worstAtS = 0.0;  // when the worst frame came, from the start of the run
    double totalMs = 0.0;
    int frames = 0;
    const auto start = Clock::now();
    auto last = start;
    while (last - start < kRun) {
      const float dt = std::chrono::duration<float>(Clock::now() - last).count();
      const auto before = Clock::now();
      engine.Step(std::max(dt, 1e-4f), false);
      const auto after = Clock::now();
      const double ms = std::chrono::duration<double, std::milli>(after - before).count();
      if (ms > worstMs) {
        worstMs = ms;
        worstAtS = std::chrono::duration<double>(before - start).count();
      }
      totalMs += ms;
      ++frames;
      last = after;
      std::this_thread::sleep_until(before + std::chrono::microseconds(16667));
    }
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["worst_frame_at_s"] = worstAtS;
    state.counters["mean_frame_ms"] = totalMs / frames;
    state.counters["frames"] = frames;
    state.counters["icons_cached"] = platform::files::Exists(data.Path() / "MoreAppIcon_2.png");
    InhouseAdsHandler::SetDescriptorUrlOverride(std::nullopt);
  }
}
// 0: the menu scene, 1: the page alone.
BENCHMARK(MenuFramesWhileTheDescriptorIsSlow)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
