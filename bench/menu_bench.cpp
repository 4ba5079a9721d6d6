// Round trips of the whole game as the autoplay player makes them: the start-up scene, the
// menu (store visit, level page, Play), a mission won, back to the menu, with the frame
// loop's fixed 1/60 s. Headless (the game thread's work alone), and once drawn offscreen at
// 1280x720 (the software renderer's frames as well).
// Reported per run: wall milliseconds per round trip, the worst frame while a scene loads
// or starts (its activation frame and the two after; the menu's and the missions' apart)
// and while the menu slides (its buttons moved since the frame before, in the menu scene),
// and the frames over 50 ms among those.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include "app/AdsSetup.h"
#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/GameSetup.h"
#include "app/MenuHands.h"
#include "app/MissionAutoplay.h"
#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameBudgetMs = 50.0;
constexpr int kFramesAfterActivation = 2;
const char* const kBenchData = "/tmp/duskridge-bench-menu";

struct Worst {
  double menuLoadMs = 0.0;  // the start-up scene's and the menu's
  double missionLoadMs = 0.0;
  double slideMs = 0.0;
  int overBudget = 0;
  int loadFrames = 0;
  int slideFrames = 0;
};

// Times each frame from one frame's start to the next and sorts it by what the frame did.
class FrameSorter {
 public:
  void BeforeFrame() {
    const Clock::time_point now = Clock::now();
    if (started_) Sort(std::chrono::duration<double, std::milli>(now - last_).count());
    started_ = true;
    last_ = now;
    activations_ = SceneManager::activationCount();
  }
  const Worst& worst() const { return worst_; }

 private:
  void Sort(double ms) {
    if (SceneManager::activationCount() != activations_) framesLoading_ = kFramesAfterActivation + 1;
    const double print = ButtonLayoutPrint();
    const bool sliding = print != lastPrint_ && SceneManager::GetActiveScene().name == "menu";
    lastPrint_ = print;
    if (framesLoading_ > 0) {
      --framesLoading_;
      ++worst_.loadFrames;
      double& worst = SceneManager::GetActiveScene().name.starts_with("map") ? worst_.missionLoadMs : worst_.menuLoadMs;
      worst = std::max(worst, ms);
    } else if (sliding) {
      ++worst_.slideFrames;
      worst_.slideMs = std::max(worst_.slideMs, ms);
    } else {
      return;
    }
    if (ms > kFrameBudgetMs) ++worst_.overBudget;
  }

  bool started_ = false;
  Clock::time_point last_;
  int64_t activations_ = 0;
  int framesLoading_ = 0;
  double lastPrint_ = 0.0;
  Worst worst_;
};

// Arguments: the missions played, and whether frames are drawn.
void BM_MenuMissionRoundTrips(benchmark::State& state) {
  const int missions = static_cast<int>(state.range(0));
  const bool drawn = state.range(1) != 0;
  RegisterAllTypes();
  AudioSystem::UseNullBackend();
  for (auto _ : state) {
    std::filesystem::remove_all(kBenchData);
    Engine engine(Engine::Options{.assetsRoot = DR_SOURCE_DIR "/assets", .dataFolder = kBenchData});
    InstallEngineServices(engine);
    CommandLine headless;
    headless.headless = true;
    ConfigureAds(headless, kBenchData);  // ads come up and are watched to their end, as in a headless run
    if (!OpenPlayerStore(engine, StoreUse::Game).usable || !LoadStartScene("")) {
      state.SkipWithError("the game did not start");
      return;
    }
    int missionLines = 0;
    std::string complaint;
    MissionAutoplay player(MissionAutoplay::Settings{.missions = missions, .print = [&](const std::string& line) {
                                                       missionLines += line.starts_with("mission ");
                                                       if (line.starts_with("autoplay:") && complaint.empty())
                                                         complaint = line;
                                                     }});
    FrameSorter frames;
    RunOptions run;
    run.headless = !drawn;
    run.pictures = drawn;  // frames drawn, offscreen without a display
    run.fixedDt = 1.0f / 60.0f;
    run.beforeFrame = [&] {
      frames.BeforeFrame();
      player.BeforeFrame();
    };
    run.finished = [&] { return player.finished(); };
    const Clock::time_point start = Clock::now();
    RunFrames(engine, run);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (missionLines != missions || !player.allEnded()) {
      state.SkipWithError(("the autoplay did not play every mission: " + complaint).c_str());
      return;
    }
    state.SetIterationTime(ms / 1000.0);
    state.counters["round_trip_ms"] = ms / missions;
    state.counters["menu_load_worst_ms"] = frames.worst().menuLoadMs;
    state.counters["mission_load_worst_ms"] = frames.worst().missionLoadMs;
    state.counters["slide_worst_ms"] = frames.worst().slideMs;
    state.counters["load_frames"] = frames.worst().loadFrames;
    state.counters["slide_frames"] = frames.worst().slideFrames;
    state.counters["frames_over_50ms"] = frames.worst().overBudget;
  }
  std::filesystem::remove_all(kBenchData);
}
BENCHMARK(BM_MenuMissionRoundTrips)
    ->ArgNames({"missions", "drawn"})
    ->Args({3, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
