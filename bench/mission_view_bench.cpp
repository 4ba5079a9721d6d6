// What a mission's picture costs the renderer on this machine: map 0's opening film
// drawn at 1280x720 into an offscreen target, each frame finished before the next. On
// Mesa llvmpipe the "GPU" is the processor's other cores, so beside the wall time per
// frame it gives the process's processor time per frame (every rasteriser thread's),
// which holds up while other builds share the machine.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include <epoxy/gl.h>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "game/all/GameTypes.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFramesToSettle = 30;  // the first frames warm shaders and upload textures
const char* const kBenchData = "/tmp/duskridge-bench-data";

double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::unique_ptr<Display> OpenDisplay() {
  DisplayOptions options;
  options.offscreen = true;
  options.width = 1280;
  options.height = 720;
  std::string error;
  auto display = Display::Open(options, &error);
  if (!display) std::fprintf(stderr, "mission view bench: no GL context: %s\n", error.c_str());
  return display;
}

void MissionOpeningFrames(benchmark::State& state) {
  AudioSystem::UseNullBackend();
  RegisterEngineTypes();
  RegisterGameTypes();
  std::unique_ptr<Display> display = OpenDisplay();
  if (!display) return state.SkipWithError("no GL context");
  Engine engine(Engine::Options{.assetsRoot = DR_SOURCE_DIR "/assets", .dataFolder = kBenchData});
  InstallEngineServices(engine);
  RenderSystem& render = engine.System<RenderSystem>();
  render.AttachDisplay(display.get());
  if (!SceneManager::LoadScene("map0")) return state.SkipWithError("map0 did not load");
  for (int i = 0; i < kFramesToSettle; ++i) engine.Step(kDt, true);
  glFinish();
  const double processStart = ProcessSeconds();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.Step(kDt, true);
    glFinish();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["process_cpu_ms_per_frame"] = (ProcessSeconds() - processStart) * 1000.0 / frames;
  state.counters["draw_calls"] = render.stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(render.stats().triangles);
  engine.Shutdown();
  render.AttachDisplay(nullptr);
}
BENCHMARK(MissionOpeningFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
