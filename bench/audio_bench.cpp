// Clip synthesis: every shipped recipe under assets/audio rendered into its samples, as a
// scene load does for each clip its prefabs name (the larger part of a mission's load).
// Reported: the whole set per iteration and the samples rendered per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/ClipRecipe.h"
#include "engine/audio/ClipSynthesis.h"

namespace {

struct NamedRecipe {
  std::string name;
  ClipRecipe recipe;
};

std::vector<NamedRecipe> ShippedRecipes() {
  std::vector<NamedRecipe> recipes;
  for (const auto& entry : std::filesystem::directory_iterator(DR_SOURCE_DIR "/assets/audio")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const std::string name = entry.path().filename().string();
    recipes.push_back({name, ReadClipRecipe(Json::parse(in), name)});
  }
  std::sort(recipes.begin(), recipes.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return recipes;
}

void ShippedClipSynthesis(benchmark::State& state) {
  const std::vector<NamedRecipe> recipes = ShippedRecipes();
  int64_t samples = 0;
  for (auto _ : state) {
    for (const NamedRecipe& r : recipes) {
      const std::vector<float> rendered = RenderRecipe(r.recipe, r.name);
      samples += static_cast<int64_t>(rendered.size());
      benchmark::DoNotOptimize(rendered.data());
    }
  }
  state.counters["recipes"] = static_cast<double>(recipes.size());
  state.counters["samples_per_second"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(ShippedClipSynthesis)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
