// The mission places: loading one (scene file, navmesh bake, entities, the busiest level's
// characters), the bake alone, and a whole frame of the busiest level drawn at 1280x720 from the
// sniper's deck, GPU work included (under Mesa llvmpipe the rasteriser runs on the CPU, so the
// figure is what `--stats` shows a player), at render scales of 100, 75 and 50 per cent.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshSources.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "game/all/GameTypes.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

void RegisterTypes() {
  static const bool once = [] {
    RegisterEngineTypes();
    RegisterGameTypes();
    AudioSystem::UseNullBackend();
    return true;
  }();
  (void)once;
}

std::string Place(const benchmark::State& state) { return "map" + std::to_string(state.range(0)); }

// The scene load a mission makes before its first frame: the place with its bake, then the level.
void PlaceLoad(benchmark::State& state) {
  RegisterTypes();
  const std::string place = Place(state);
  double total = 0.0;
  for (auto _ : state) {
    Engine engine;
    InstallEngineServices(engine);
    const auto start = Clock::now();
    if (!SceneManager::LoadScene("preview_" + place + "_vantage")) return state.SkipWithError("no place");
    auto level = Assets::Load<Prefab>("prefabs/levels/" + place + "_level5.json");
    if (!level || !Instantiate(*level)) return state.SkipWithError("no level");
    const double ms = Ms(start, Clock::now());
    total += ms;
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["load_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(PlaceLoad)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void NavMeshBake(benchmark::State& state) {
  RegisterTypes();
  Engine engine;
  InstallEngineServices(engine);
  const SceneBlueprint blueprint = ReadSceneFile("scenes/preview_" + Place(state) + "_vantage.json");
  const NavMeshBakeInput input = CollectBakeInput(blueprint);
  for (auto _ : state) {
    auto mesh = BakeNavMesh(input);
    if (!mesh) return state.SkipWithError("bake failed");
    benchmark::DoNotOptimize(mesh);
  }
}
BENCHMARK(NavMeshBake)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

Display* MissionDisplay() {
  static std::unique_ptr<Display> display = [] {
    DisplayOptions options;
    options.offscreen = true;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    std::string error;
    auto opened = Display::Open(options, &error);
    if (!opened) std::fprintf(stderr, "world bench: no GL context: %s\n", error.c_str());
    return opened;
  }();
  return display.get();
}

// Frames of the busiest level while its enemies close in, each drawn and finished on the "GPU".
void MissionFrame(benchmark::State& state) {
  RegisterTypes();
  Display* display = MissionDisplay();
  if (!display) return state.SkipWithError("no GL context");
  Engine engine;
  InstallEngineServices(engine);
  RenderSystem& render = engine.System<RenderSystem>();
  render.AttachDisplay(display);
  render.SetRenderScale(static_cast<float>(state.range(1)) / 100.0f);
  if (!SceneManager::LoadScene("preview_" + Place(state) + "_battle")) return state.SkipWithError("no scene");
  for (int warmup = 0; warmup < 30; ++warmup) engine.Step(1.0f / 60.0f, true);  // shaders, uploads, first moves
  glFinish();
  double total = 0.0, worst = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    engine.Step(1.0f / 60.0f, true);
    glFinish();
    const double ms = Ms(start, Clock::now());
    total += ms;
    worst = std::max(worst, ms);
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["frame_ms"] = total / static_cast<double>(state.iterations());
  state.counters["worst_ms"] = worst;
  state.counters["draw_calls"] = render.stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(render.stats().triangles);
}
BENCHMARK(MissionFrame)
    ->ArgsProduct({{0, 1, 2}, {100, 75, 50}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240);

}  // namespace

BENCHMARK_MAIN();
