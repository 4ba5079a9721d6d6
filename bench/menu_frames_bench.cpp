// The shipped menu: a cold start from the start-up scene to the first frame where Play
// can be pressed, and the menu's frames at rest and while the pages slide, by processor
// time with the allocations of each frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdRuntime.h"
#include "platform/adsim/AdSimSettings.h"
#include "game/all/GameTypes.h"
#include "game/menu/MenuManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/AllocationCounter.h"
#include "support/GameTypesOnce.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMostFramesToTheMenu = 5000;
constexpr int kFramesToSettle = 60;
const char* const kBenchData = "/tmp/duskridge-bench-data";

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Engine::Options BenchOptions() { return Engine::Options{.assetsRoot = DR_SOURCE_DIR "/assets", .dataFolder = kBenchData}; }

// Play can be pressed: the menu's first frame has run and the home page's Play is shown.
bool PlayPressable() {
  const MenuManager* menu = FindObjectOfType<MenuManager>();
  Entity* canvas = FindEntity("Menu Canvas");
  Entity* play = canvas ? canvas->FindChild("Pages/Home/Play") : nullptr;
  return menu && menu->transitionManager.isAtHomeMenu() && play && play->activeInHierarchy() &&
         play->Get<Button>()->IsInteractable();
}

// Wall time from loading the start-up scene (the store opens, the title fades in, the menu
// loads on the worker) to the first frame after which Play can be pressed. Without ads: the
// start-up's splash would hold the game until a player closes it.
void MenuColdStart(benchmark::State& state) {
  RegisterGameTypesOnce();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Engine engine(BenchOptions());
    InstallEngineServices(engine);
    AdRuntime::Current().Configure(platform::adsim::AdSimSettings{}, true);
    engine.SetPrefs(platform::MakeMemoryPreferenceStore());
    state.ResumeTiming();
    SceneManager::LoadScene(0);
    for (frames = 0; !PlayPressable() && frames < kMostFramesToTheMenu; ++frames) engine.Step(kDt, false);
    state.PauseTiming();
    const bool reached = PlayPressable();
    engine.Shutdown();
    if (!reached) {
      state.SkipWithError("the menu never became pressable");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}

struct FrameFigures {
  double total = 0.0;
  double worst = 0.0;
  int64_t allocations = 0;
  int frames = 0;

  void Add(double seconds, int64_t allocated) {
    total += seconds;
    worst = std::max(worst, seconds);
    allocations += allocated;
    ++frames;
  }
  void Report(benchmark::State& state, const char* name) const {
    const std::string prefix(name);
    state.counters[prefix + "_mean_us"] = frames ? total / frames * 1e6 : 0.0;
    state.counters[prefix + "_worst_us"] = worst * 1e6;
    state.counters[prefix + "_allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
  }
};

// One benchmark iteration is a slide to the level page and back, each followed by the
// frames it takes to come to rest; the first frames after each NavigateTo count as
// sliding, the rest as the menu at rest.
void MenuFrames(benchmark::State& state) {
  RegisterGameTypesOnce();
  Engine engine(BenchOptions());
  InstallEngineServices(engine);
  engine.SetPrefs(platform::MakeMemoryPreferenceStore());
  SceneManager::LoadScene(1);
  for (int i = 0; i < kFramesToSettle; ++i) engine.Step(kDt, false);
  MenuManager& menu = *FindObjectOfType<MenuManager>();
  const auto& container = *menu.transitionManager.menuContainer;
  FrameFigures sliding, resting;
  auto measuredFrame = [&] {
    const glm::vec2 before = container.anchoredPosition;
    AllocationCounter counter;
    const double start = ThreadSeconds();
    engine.Step(kDt, false);
    const double seconds = ThreadSeconds() - start;
    const bool moved = glm::any(glm::greaterThan(glm::abs(container.anchoredPosition - before), glm::vec2(0.5f)));
    (moved ? sliding : resting).Add(seconds, counter.count());
  };
  menu.LevelsMenu();  // the first visit prepares the level page's buttons
  for (int i = 0; i < kFramesToSettle; ++i) engine.Step(kDt, false);
  for (auto _ : state) {
    for (int page : {0, 1}) {
      menu.transitionManager.NavigateTo(page);
      for (int i = 0; i < kFramesToSettle; ++i) measuredFrame();
    }
  }
  sliding.Report(state, "sliding");
  resting.Report(state, "resting");
}

}  // namespace

BENCHMARK(MenuColdStart)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(MenuFrames)->Iterations(10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
