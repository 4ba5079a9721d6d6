// UI costs per frame: laying out, filling draw lists and hit-testing a canvas
// of 500 widgets (the goal: layout under 0.5 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace {

// With 10 widgets to a panel, 500 makes 50 panels, which exactly fill the 10 by 5 grid in
// BuildCanvas. A larger count would start panels at a vertical anchor of 1.0, outside the root's 0
// to 1 span.
constexpr int kWidgets = 500;

RectTransform* Element(const std::string& name, Entity* parent, glm::vec2 anchorMin, glm::vec2 anchorMax) {
  auto* rect = CreateEntity(name, parent)->Add<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->sizeDelta = {-4, -4};
  return rect;
}

// A 1920x1080 screen with 50 panels (in canvas groups) of 10 widgets each: 300
// images, 100 buttons with a text label, 100 texts.
Canvas* BuildCanvas(Engine& engine) {
  RegisterUiTypes();
  engine.System<RenderSystem>().SetHeadlessScreenSize({1920, 1080});
  Entity* root = CreateEntity("canvas");
  root->Add<RectTransform>();
  auto* canvas = root->Add<Canvas>();
  int made = 0;
  for (int p = 0; made < kWidgets; ++p) {
    // Both operands of p / 10 are ints, so it gives a whole row before the cast: panel 23 lands in
    // column 3, row 2, at (0.3, 0.4).
    const glm::vec2 cell{static_cast<float>(p % 10) / 10.0f, static_cast<float>(p / 10) / 5.0f};
    Entity* panel = &Element("panel", root, cell, cell + glm::vec2(0.1f, 0.2f))->entity();
    panel->Add<CanvasGroup>();
    for (int w = 0; w < 10 && made < kWidgets; ++w, ++made) {
      const glm::vec2 row{0.0f, static_cast<float>(w) / 10.0f};
      Entity* widget = &Element("widget", panel, row, row + glm::vec2(1.0f, 0.1f))->entity();
      // For w from 0 to 9 this picks six images (0, 1, 4, 5, 8, 9), leaving two buttons (2, 6) and
      // two texts (3, 7) in each panel.
      if (w % 4 < 2) {
        widget->Add<Image>()->color = {0.2f, 0.3f, 0.4f, 1.0f};
      } else if (w % 4 == 2) {
        widget->Add<Image>();
        widget->Add<Button>();
        // The label is a child entity that `made` doesn't count, so the tree holds more elements
        // than kWidgets.
        Element("label", widget, {0, 0}, {1, 1})->entity().Add<Text>()->text = "Button " + std::to_string(made);
      } else {
        auto* text = widget->Add<Text>();
        text->text = "Score " + std::to_string(made * 37);
        text->fontSize = 14;
      }
    }
  }
  // One undrawn frame runs here, ahead of the callers' timed loops.
  engine.Step(0.016f, false);
  return canvas;
}

void UiLayout500Widgets(benchmark::State& state) {
  Engine engine;
  Canvas* canvas = BuildCanvas(engine);
  for (auto _ : state) {
    canvas->Layout();
    benchmark::DoNotOptimize(canvas->nodes().data());
  }
  state.counters["nodes"] = static_cast<double>(canvas->nodes().size());
}
BENCHMARK(UiLayout500Widgets)->Unit(benchmark::kMicrosecond);

void UiLayoutAndDrawList500Widgets(benchmark::State& state) {
  Engine engine;
  Canvas* canvas = BuildCanvas(engine);
  for (auto _ : state) {
    canvas->Layout();
    canvas->BuildDrawList();
    benchmark::DoNotOptimize(canvas->drawList().vertices.data());
  }
  // Each quad takes four vertices. The list read here is the one built by the last iteration.
  state.counters["quads"] = static_cast<double>(canvas->drawList().vertices.size() / 4);
}
BENCHMARK(UiLayoutAndDrawList500Widgets)->Unit(benchmark::kMicrosecond);

void UiRaycast500Widgets(benchmark::State& state) {
  Engine engine;
  Canvas* canvas = BuildCanvas(engine);
  // Laid out once before the loop, so that the timing covers the hit test alone.
  canvas->Layout();
  float x = 0.0f;
  for (auto _ : state) {
    // Sweeps across the screen at mid-height so that successive rays meet different columns: 37,
    // 74 and so on to 1924, then back to 0, repeating every 53 rays.
    x = x > 1900.0f ? 0.0f : x + 37.0f;
    benchmark::DoNotOptimize(canvas->Raycast({x, 540.0f}));
  }
}
BENCHMARK(UiRaycast500Widgets)->Unit(benchmark::kMicrosecond);

// A whole frame of the UI: event system (layout, hit test, hover), controls'
// updates, layout and draw lists, with the pointer moving every frame.
void UiFrame500Widgets(benchmark::State& state) {
  Engine engine;
  BuildCanvas(engine);
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 1900.0f ? 0.0f : x + 37.0f;
    // Injected before the step so that this frame's hit test and hover work see the new position.
    Input::InjectPointerMove({x, 540.0f});
    engine.Step(0.016f, false);
  }
}
BENCHMARK(UiFrame500Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
