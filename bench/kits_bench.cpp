// The HUD marker kit per frame: characters that each carry their own screen-space canvas
// with a marker over their head (as the humans' prefabs do), wandering in front of the
// camera and past the screen's edges; a whole frame per marker count, and per marker.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "kits/KitTypes.h"
#include "kits/hud_markers/HudMarker.h"

namespace {

std::vector<Entity*> MarkedCharacters(int count) {
  std::vector<Entity*> characters;
  for (int i = 0; i < count; ++i) {
    Entity* character = CreateEntity("Character");
    Entity* canvas = CreateEntity("Marker canvas", character);
    canvas->Add<RectTransform>();
    canvas->Add<Canvas>();
    Entity* marker = CreateEntity("Marker", canvas);
    marker->Add<RectTransform>()->sizeDelta = {46, 46};
    marker->Add<Image>();
    Entity* arrow = CreateEntity("Arrow", marker);
    auto* hud = marker->Add<HudMarker>();
    hud->worldOffset = {0, 2.6f, 0};
    hud->arrow = arrow->Add<RectTransform>();
    characters.push_back(character);
  }
  return characters;
}

void BM_MarkedCharactersFrame(benchmark::State& state) {
  RegisterUiTypes();
  RegisterKitTypes();
  Engine engine;
  engine.System<RenderSystem>().SetHeadlessScreenSize({1280, 720});
  CreateEntity("Camera")->Add<Camera>();
  const int count = static_cast<int>(state.range(0));
  std::vector<Entity*> characters = MarkedCharacters(count);
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.016f;
    for (int i = 0; i < count; ++i) {
      const float phase = t + 0.37f * static_cast<float>(i);
      characters[i]->transform().SetPosition({60.0f * std::sin(phase), 0.0f, -40.0f - 20.0f * std::cos(phase)});
    }
    engine.Step(0.016f, false);
  }
  state.counters["ns_per_marker"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MarkedCharactersFrame)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
