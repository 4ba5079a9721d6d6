// Engine core costs: per-component update dispatch and prefab instancing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

struct Spinner : Component {
  float angle = 0.0f;
  void Update() override { angle += 1.0f; }
  static void Reflect(TypeBuilder<Spinner>& t) { t.Field("angle", &Spinner::angle); }
};

namespace {

// One frame over 10 000 entities with one updating component each; reported per component.
void UpdateDispatch(benchmark::State& state) {
  Engine engine;
  Time::SetFixedDeltaTime(1000.0f);  // keep physics steps out of the figure
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) CreateEntity("e")->Add<Spinner>();
  engine.Step(0.016f, false);
  for (auto _ : state) engine.Step(0.016f, false);
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

std::filesystem::path WritePrefab() {
  auto dir = std::filesystem::temp_directory_path() / "dr-core-bench";
  std::filesystem::create_directories(dir / "prefabs");
  nlohmann::json root = {{"name", "Squad"}, {"components", {{{"type", "Spinner"}}}}};
  nlohmann::json children = nlohmann::json::array();
  for (int i = 0; i < 19; ++i) {
    children.push_back({{"name", "Member " + std::to_string(i)},
                        {"position", {i, 0, 0}},
                        {"components", {{{"type", "Spinner"}, {"angle", i}}}}});
  }
  root["children"] = children;
  std::ofstream(dir / "prefabs" / "squad.json") << root.dump();
  return dir;
}

void InstantiateTwentyEntityPrefab(benchmark::State& state) {
  auto dir = WritePrefab();
  Engine engine(Engine::Options{dir});
  TypeRegistry::Get().Register<Spinner>();
  auto prefab = Assets::Load<Prefab>("prefabs/squad.json");
  for (auto _ : state) {
    Entity* e = Instantiate(*prefab);
    benchmark::DoNotOptimize(e);
    state.PauseTiming();
    Destroy(e);
    state.ResumeTiming();
  }
}
BENCHMARK(InstantiateTwentyEntityPrefab)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
