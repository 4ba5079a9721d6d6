// Engine core costs: per-component update dispatch and prefab instancing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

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
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Components that hold data or react to events only, and one that follows after Update.
struct Health : Component {
  int points = 100;
};
struct Marker : Component {};
struct Follower : Component {
  float lag = 0.0f;
  void LateUpdate() override { lag += 0.5f; }
};

// One frame over 10 000 entities of mixed types: each has a Spinner, a Health and a
// Marker, every fourth a Follower as well; reported per component held by the scene.
void MixedDispatch(benchmark::State& state) {
  Engine engine;
  Time::SetFixedDeltaTime(1000.0f);
  const int count = static_cast<int>(state.range(0));
  int components = 0;
  for (int i = 0; i < count; ++i) {
    Entity* e = CreateEntity("e");
    e->Add<Spinner>();
    e->Add<Health>();
    e->Add<Marker>();
    components += 3;
    if (i % 4 == 0) {
      e->Add<Follower>();
      ++components;
    }
  }
  engine.Step(0.016f, false);
  for (auto _ : state) engine.Step(0.016f, false);
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * components,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(MixedDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Destroys the entities it is handed from its Update.
struct Culler : Component {
  std::vector<Entity*> victims;
  void Update() override {
    for (Entity* e : victims) Destroy(e);
    victims.clear();
  }
};

// A frame that destroys `range(1)` entities of a scene of `range(0)`: the cost of one
// end-of-frame destroy pass as the batch and the scene grow.
void DestroyBatch(benchmark::State& state) {
  Engine engine;
  Time::SetFixedDeltaTime(1000.0f);
  for (int i = 0; i < state.range(0); ++i) CreateEntity("e")->Add<Health>();
  Culler* culler = CreateEntity("culler")->Add<Culler>();
  engine.Step(0.016f, false);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < state.range(1); ++i) {
      Entity* e = CreateEntity("victim");
      e->Add<Health>();
      culler->victims.push_back(e);
    }
    state.ResumeTiming();
    engine.Step(0.016f, false);
  }
}
BENCHMARK(DestroyBatch)->Args({10000, 1})->Args({10000, 100})->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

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
