// CPU cost of submitting a frame to GL (culling, sorting, batching, uniforms,
// uploads and draw calls), measured on an offscreen context; the GPU's own work
// is waited for outside the timed part. On Mesa llvmpipe the "GPU" is the CPU
// and vertex shading runs inside the draw calls, so the full figure includes
// driver work a hardware GPU does not charge to the game thread; the
// "Preparation" figures are the engine's own share (gather, cull, sort, batch).
// Figures are also given as a fraction of a 2 ms budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <memory>

#include <epoxy/gl.h>

#include "engine/all/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace {

constexpr double kBudgetMs = 2.0;

Display* SharedDisplay() {
  static std::unique_ptr<Display> display = [] {
    // A small target keeps llvmpipe's fragment work (which a real GPU does off
    // the game thread) from stalling the submitting thread.
    DisplayOptions options;
    options.offscreen = true;
    options.width = 320;
    options.height = 180;
    std::string error;
    auto opened = Display::Open(options, &error);
    if (!opened) std::fprintf(stderr, "render bench: no GL context: %s\n", error.c_str());
    return opened;
  }();
  return display.get();
}

using Clock = std::chrono::steady_clock;

// Stamp the Render phase's start and end: the first and last systems to draw.
class RenderStart : public EngineSystem {
 public:
  int Order() const override { return INT_MIN; }
  void Render() override { at = Clock::now(); }
  Clock::time_point at;
};
class RenderEnd : public EngineSystem {
 public:
  int Order() const override { return INT_MAX; }
  void Render() override { at = Clock::now(); }
  Clock::time_point at;
};

// Times the Render phase of whole frames (canvases included), with the GPU drained between frames.
void MeasureSubmission(benchmark::State& state, Engine& engine) {
  RenderSystem& render = engine.System<RenderSystem>();
  const RenderStart& start = engine.System<RenderStart>();
  const RenderEnd& end = engine.System<RenderEnd>();
  for (int warmup = 0; warmup < 3; ++warmup) engine.Step(1.0f / 60.0f, true);  // shaders, uploads
  glFinish();
  double totalMs = 0.0;
  for (auto _ : state) {
    engine.Step(1.0f / 60.0f, true);
    const double ms = std::chrono::duration<double, std::milli>(end.at - start.at).count();
    totalMs += ms;
    state.SetIterationTime(ms / 1000.0);
    glFinish();
  }
  const double perFrame = totalMs / static_cast<double>(state.iterations());
  state.counters["submit_ms"] = perFrame;
  state.counters["of_2ms_budget"] = perFrame / kBudgetMs;
  state.counters["draw_calls"] = render.stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(render.stats().triangles);
}

// The engine's side alone: gathering renderers, culling, sorting and batching for the main camera.
void MeasurePreparation(benchmark::State& state, Engine& engine) {
  RenderSystem& render = engine.System<RenderSystem>();
  const Camera* camera = Camera::main();
  if (!camera) return state.SkipWithError("no camera");
  size_t batches = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) batches = render.BuildQueue(*camera).batches().size();
  const double totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double perFrame = totalMs / static_cast<double>(state.iterations());
  state.counters["prepare_ms"] = perFrame;
  state.counters["of_2ms_budget"] = perFrame / kBudgetMs;
  state.counters["batches"] = static_cast<double>(batches);
}

bool LoadGallery(benchmark::State& state) {
  RegisterEngineTypes();
  if (SceneManager::LoadScene("gallery")) return true;
  state.SkipWithError("gallery scene did not load");
  return false;
}

void GallerySubmission(benchmark::State& state) {
  Display* display = SharedDisplay();
  if (!display) return state.SkipWithError("no GL context");
  Engine engine;
  engine.System<RenderSystem>().AttachDisplay(display);
  if (LoadGallery(state)) MeasureSubmission(state, engine);
}
BENCHMARK(GallerySubmission)->UseManualTime()->Unit(benchmark::kMicrosecond);

void GalleryPreparation(benchmark::State& state) {
  Engine engine;
  if (LoadGallery(state)) MeasurePreparation(state, engine);
}
BENCHMARK(GalleryPreparation)->Unit(benchmark::kMicrosecond);

// 200 lit meshes in view: four shapes and `materialCount` materials, spread over a field.
void AddLitMeshes(int materialCount) {
  RegisterEngineTypes();
  Entity* camera = CreateEntity("camera");
  camera->transform().SetPosition({0, 6, 20});
  camera->transform().SetEulerAngles({-15, 0, 0});
  camera->Add<Camera>();
  CreateEntity("sun")->Add<Light>()->transform().SetEulerAngles({-45, 30, 0});
  std::vector<std::shared_ptr<Material>> materials;
  for (int i = 0; i < materialCount; ++i) {
    materials.push_back(Material::Create(MaterialKind::Lit, glm::vec4(0.3f + 0.03f * i, 0.5f, 0.6f, 1.0f)));
  }
  const MeshShape shapes[] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder};
  for (int i = 0; i < 200; ++i) {
    Entity* e = CreateEntity("mesh");
    e->transform().SetPosition({(i % 20) * 2.0f - 19.0f, 0.5f, -(i / 20) * 3.0f});
    e->transform().SetEulerAngles({0, i * 17.0f, 0});
    auto* renderer = e->Add<MeshRenderer>();
    renderer->mesh = shapes[i % 4];
    renderer->materials = {materials[(i / 4) % materialCount]};
  }
}

void LitMeshesSubmission(benchmark::State& state) {
  Display* display = SharedDisplay();
  if (!display) return state.SkipWithError("no GL context");
  Engine engine;
  engine.System<RenderSystem>().AttachDisplay(display);
  AddLitMeshes(static_cast<int>(state.range(0)));
  MeasureSubmission(state, engine);
}
BENCHMARK(LitMeshesSubmission)->Arg(1)->Arg(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

void LitMeshesPreparation(benchmark::State& state) {
  Engine engine;
  AddLitMeshes(static_cast<int>(state.range(0)));
  MeasurePreparation(state, engine);
}
BENCHMARK(LitMeshesPreparation)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
