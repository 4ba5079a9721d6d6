// Character frames: a horde of the shipped zombies and animals (behaviour, health, voices, radar
// look, animator, agent, hit colliders, health-bar canvases) hunting humans (help-scream and
// detector triggers, markers) on a baked yard, driven by the shipped character managers. Reported
// per enemy: the mean frame and the worst frame over a steady window, for the counts given as
// arguments (the horde spreads so every count meets the same crowding).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/all/GameTypes.h"
#include "game/characters/NPCAI.h"
#include "game/characters/NPCHealth.h"
#include "game/mission/GameManager.h"
#include "platform/random/Random.h"

namespace {

constexpr float kSquareMetresPerEnemy = 120.0f * 120.0f / 500.0f;
constexpr int kEnemiesPerHuman = 10;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 420;  // past the start delays: the whole horde is on the move
constexpr int kMeasuredFrames = 300;
constexpr float kUnkillable = 1e9f;
const char* const kEnemies[] = {"zombie_walker", "zombie_worker", "zombie_townsfolk", "zombie_brute", "wolf", "boar"};

Entity* Spawn(const std::string& kind, Entity* parent, const glm::vec3& at) {
  Entity* e = Instantiate(*Assets::Load<Prefab>("prefabs/characters/" + kind + ".json"), parent);
  e->transform().SetPosition(at);
  return e;
}

// Builds the yard, the humans and the horde under an inactive holder, then wakes them together.
void BuildHorde(Engine& engine, int enemies) {
  const float yard = std::sqrt(kSquareMetresPerEnemy * enemies);
  Entity* ground = CreateEntity("Ground");
  auto* surface = ground->Add<NavMeshSurface>();
  surface->shape = NavSurfaceShape::Plane;
  surface->size = glm::vec3(yard + 10.0f, 0.0f, yard + 10.0f);
  engine.System<NavigationSystem>().Bake(SceneManager::GetActiveScene());
  CreateEntity("GameManager")->Add<GameManager>()->SetEnabled(false);

  Entity* holder = CreateEntity("Characters");
  holder->SetActive(false);
  platform::Random random(11);
  auto anywhere = [&] { return glm::vec3(random.Range(-yard / 2, yard / 2), 0.0f, random.Range(-yard / 2, yard / 2)); };
  std::vector<Entity*> humans;
  for (int i = 0; i < std::max(1, enemies / kEnemiesPerHuman); ++i) {
    humans.push_back(Spawn("human_farmer", holder, anywhere()));
    humans.back()->Get<NPCHealth>()->npc.health = kUnkillable;
  }
  for (int i = 0; i < enemies; ++i) {
    Entity* enemy = Spawn(kEnemies[i % std::size(kEnemies)], holder, anywhere());
    NPCAI& ai = *enemy->Get<NPCAI>();
    ai.actualTarget = humans[i % humans.size()];
    ai.startDelay = 0.0f;
  }
  holder->SetActive(true);
  Instantiate(*Assets::Load<Prefab>("prefabs/characters/character_managers.json"));
}

void CharacterFrame(benchmark::State& state) {
  RegisterEngineTypes();
  RegisterGameTypes();
  AudioSystem::UseNullBackend();
  const int enemies = static_cast<int>(state.range(0));
  double meanPerEnemy = 0.0, worstToMean = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    Engine engine;
    InstallEngineServices(engine);
    LogCapture quiet;
    BuildHorde(engine, enemies);
    for (int i = 0; i < kWarmUpFrames; ++i) engine.Step(kDt, false);
    state.ResumeTiming();
    double total = 0.0, worst = 0.0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      engine.Step(kDt, false);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      total += seconds;
      worst = std::max(worst, seconds);
    }
    state.PauseTiming();
    meanPerEnemy = total / kMeasuredFrames / enemies;
    worstToMean = worst / (total / kMeasuredFrames);
    engine.Shutdown();
    state.ResumeTiming();
  }
  state.counters["us_per_enemy"] = meanPerEnemy * 1e6;
  state.counters["worst_to_mean"] = worstToMean;
}

}  // namespace

BENCHMARK(CharacterFrame)->Arg(50)->Arg(500)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
