// Mission frames with the game's own characters: enemies (behaviour, health, sounds,
// animator, agent, hit colliders, health bars, cash markers) chasing humans (trigger
// spheres, markers) on a baked navmesh, seen from the player's vantage point, for the
// enemy counts given as arguments. Reported
// per enemy: the mean and worst processor time of a steady window, the worst frame over
// the mean, and the allocations a steady frame makes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/all/GameTypes.h"
#include "game/characters/DamageEffector.h"
#include "game/characters/NPCAI.h"
#include "game/characters/NPCAIManager.h"
#include "game/mission/BulletHandler.h"
#include "game/mission/GameManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/random/Random.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Enemies wait a few seconds before they chase; the window starts once all of them run.
constexpr int kWarmUpFrames = 480;
constexpr int kMeasuredFrames = 300;
// The horde starts this far from its humans, so no human is reached within the window.
constexpr float kHordeDistance = 70.0f;
constexpr float kSquareMetresPerEnemy = 12.0f;
constexpr int kLongestFlightFrames = 20000;
constexpr int kFlights = 7;
constexpr int kAfterCinematicFrames = 120;
constexpr float kVantageHeight = 8.0f;
constexpr float kVantageBehind = 10.0f;

const char* const kEnemies[] = {"prefabs/characters/zombie_walker.json", "prefabs/characters/zombie_worker.json",
                                "prefabs/characters/zombie_townsfolk.json", "prefabs/characters/wolf.json",
                                "prefabs/characters/boar.json"};
const char* const kHuman = "prefabs/characters/human_farmer.json";
const char* const kBenchData = "/tmp/duskridge-bench-data";

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void RegisterOnce() {
  static const bool registered = [] {
    RegisterEngineTypes();
    RegisterGameTypes();
    return true;
  }();
  (void)registered;
}

// A field big enough for the horde, humans at one end, enemies spread at the other.
void BuildMission(int enemies) {
  const float depth = std::sqrt(kSquareMetresPerEnemy * enemies);
  const float size = kHordeDistance + depth + 20.0f;
  Entity* ground = CreateEntity("Ground");
  ground->Add<NavMeshSurface>()->size = {size, 1.0f, size};
  auto* floor = ground->Add<BoxCollider>();
  floor->SetSize({size, 0.2f, size});
  floor->SetCenter({0, -0.1f, 0});

  const float humansAt = -size * 0.5f + 5.0f;
  const auto human = Assets::Load<Prefab>(kHuman);
  std::vector<Entity*> humans;
  for (int i = 0; i < std::max(1, enemies / 10); ++i) {
    const float x = (static_cast<float>(i % 20) - 10.0f) * 2.0f;
    humans.push_back(Instantiate(*human, {x, 0.0f, humansAt}, glm::quat(1, 0, 0, 0)));
  }
  // The horde wakes once every enemy knows its human, as a level's file sets them.
  Entity* horde = CreateEntity("Horde");
  horde->SetActive(false);
  platform::Random random(11);
  const float half = size * 0.5f - 5.0f;
  for (int i = 0; i < enemies; ++i) {
    const auto prefab = Assets::Load<Prefab>(kEnemies[i % std::size(kEnemies)]);
    const glm::vec3 at(random.Range(-half, half), 0.0f, humansAt + kHordeDistance + random.Range(0.0f, depth));
    Entity* enemy = Instantiate(*prefab, at, glm::quat(1, 0, 0, 0), horde);
    enemy->Get<NPCAI>()->actualTarget = humans[i % humans.size()];
  }
  horde->SetActive(true);
  CreateEntity("NPCAIManager")->Add<NPCAIManager>();
  // The player's unzoomed view from a vantage point behind the humans, over the horde.
  Entity* eye = CreateEntity("PlayerCamera");
  eye->tag = "MainCamera";
  eye->Add<Camera>();
  eye->transform().SetPosition({0.0f, kVantageHeight, humansAt - kVantageBehind});
  eye->transform().LookAt({0.0f, 0.0f, humansAt + kHordeDistance + depth * 0.5f});
}

void MissionFrame(benchmark::State& state) {
  RegisterOnce();
  AudioSystem::UseNullBackend();
  Engine engine(Engine::Options{.assetsRoot = DR_SOURCE_DIR "/assets"});
  InstallEngineServices(engine);
  const int enemies = static_cast<int>(state.range(0));
  BuildMission(enemies);
  engine.System<NavigationSystem>().Bake(SceneManager::GetActiveScene());
  for (int i = 0; i < kWarmUpFrames; ++i) engine.Step(kDt, false);
  double total = 0.0, worst = 0.0;
  int64_t allocations = 0;
  int frames = 0;
  for (auto _ : state) {
    AllocationCounter counter;
    const double start = ThreadSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    engine.Step(kDt, false);
    const double seconds = ThreadSeconds() - start;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
    allocations += counter.count();
    total += seconds;
    worst = std::max(worst, seconds);
    ++frames;
  }
  state.counters["mean_us_per_enemy"] = total / frames * 1e6 / enemies;
  state.counters["worst_us_per_enemy"] = worst * 1e6 / enemies;
  state.counters["worst_over_mean"] = worst / (total / frames);
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / frames;
  int chasing = 0;
  for (const NPCAI* enemy : FindObjectsOfType<NPCAI>()) {
    if (enemy->IsEnemy() && enemy->agent && glm::length(enemy->agent->velocity()) > 0.2f) ++chasing;
  }
  state.counters["chasing_share"] = static_cast<double>(chasing) / enemies;
}

// A mission scene from the request to its first frame: reading and parsing the file and
// baking its navmesh on the loading worker, activation, then the controller's first frame
// spawning the level and placing the player. Wall time, since part of it runs on the worker.
void MissionSceneLoad(benchmark::State& state) {
  RegisterOnce();
  AudioSystem::UseNullBackend();
  const int map = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Engine engine(Engine::Options{.assetsRoot = DR_SOURCE_DIR "/assets", .dataFolder = kBenchData});
    InstallEngineServices(engine);
    engine.SetPrefs(platform::MakeMemoryPreferenceStore());
    SceneManager::LoadScene(1);
    engine.Step(kDt, false);
    state.ResumeTiming();
    const auto load = SceneManager::LoadSceneAsync(2 + map);
    while (SceneManager::GetActiveScene().buildIndex != 2 + map) engine.Step(kDt, false);
    engine.Step(kDt, false);
    state.PauseTiming();
    const bool spawned = FindObjectOfType<GameManager>() && !FindEntitiesWithTag("Zombie").empty();
    engine.Shutdown();
    if (!spawned) {
      state.SkipWithError("the mission scene spawned no level");
      break;
    }
    state.ResumeTiming();
  }
}

Entity* EnemyHead() {
  Entity* enemy = FindWithTag("Zombie");
  if (!enemy) return nullptr;
  for (DamageEffector* receiver : enemy->GetAllInChildren<DamageEffector>()) {
    if (receiver->entity().CompareTag("ZombieHead")) return &receiver->entity();
  }
  return nullptr;
}

// One flight of the bullet camera in a freshly loaded mission: the bullet spawned at the
// player's eye toward an enemy's head, from launch to its own destruction, with the kill
// on the way and the level's characters moving around it. The processor time of each frame.
std::vector<double> FlightFrameSeconds(benchmark::State& state) {
  Engine engine(Engine::Options{.assetsRoot = DR_SOURCE_DIR "/assets", .dataFolder = kBenchData});
  InstallEngineServices(engine);
  engine.SetPrefs(platform::MakeMemoryPreferenceStore());
  SceneManager::LoadScene(2);
  for (int i = 0; i < 60; ++i) engine.Step(kDt, false);
  // The rifle fires once the opening cinematic is over, so the flight plays with the HUD up.
  GameManager* game = FindObjectOfType<GameManager>();
  if (game) game->SkipCenimatic();
  for (int i = 0; i < kAfterCinematicFrames; ++i) engine.Step(kDt, false);
  Entity* head = EnemyHead();
  const Camera* eye = Camera::main();
  if (!game || !game->Bullet || !head || !eye) {
    state.SkipWithError("the mission has no bullet, enemy head or camera");
    return {};
  }
  // Aimed as the rifle's hit hands it over: the struck head collider and its point.
  const glm::vec3 aim = head->transform().Position();
  Entity* bullet = Instantiate(*game->Bullet, eye->transform().Position(), glm::quat(1, 0, 0, 0));
  bullet->transform().LookAt(aim);
  bullet->Get<BulletHandler>()->FncFireActionBullet(aim, head, true);
  const Ref<Entity> flying = bullet;
  std::vector<double> frames;
  for (int guard = 0; flying && guard < kLongestFlightFrames; ++guard) {
    const double start = ThreadSeconds();
    engine.Step(kDt, false);
    frames.push_back(ThreadSeconds() - start);
  }
  Time::SetTimeScale(1.0f);
  engine.Shutdown();
  return frames;
}

// Each frame's median over the flights: every flight does the same work frame by frame, so
// the median keeps what a frame costs and drops what the machine (another process, the host
// of a virtual machine) took from one flight alone.
std::vector<double> MedianPerFrame(const std::vector<std::vector<double>>& flights) {
  size_t length = flights.front().size();
  for (const auto& flight : flights) length = std::min(length, flight.size());
  std::vector<double> medians(length);
  std::vector<double> column(flights.size());
  for (size_t frame = 0; frame < length; ++frame) {
    for (size_t f = 0; f < flights.size(); ++f) column[f] = flights[f][frame];
    std::nth_element(column.begin(), column.begin() + column.size() / 2, column.end());
    medians[frame] = column[column.size() / 2];
  }
  return medians;
}

double Mean(const std::vector<double>& values) {
  double total = 0.0;
  for (double v : values) total += v;
  return total / static_cast<double>(values.size());
}

// Reported: the frames' mean, the worst frame over the mean by each frame's median over the
// flights, and the same for the single worst frame of any flight (machine noise included).
void BulletCameraFlight(benchmark::State& state) {
  RegisterOnce();
  AudioSystem::UseNullBackend();
  std::vector<std::vector<double>> flights;
  for (auto _ : state) {
    flights.push_back(FlightFrameSeconds(state));
    if (flights.back().empty()) return;
  }
  const std::vector<double> medians = MedianPerFrame(flights);
  const double mean = Mean(medians);
  double rawWorst = 0.0;
  for (const auto& flight : flights) rawWorst = std::max(rawWorst, *std::max_element(flight.begin(), flight.end()));
  state.counters["frames"] = static_cast<double>(medians.size());
  state.counters["mean_us"] = mean * 1e6;
  state.counters["worst_over_mean"] = *std::max_element(medians.begin(), medians.end()) / mean;
  state.counters["raw_worst_over_mean"] = rawWorst / mean;
}

}  // namespace

BENCHMARK(BulletCameraFlight)->Iterations(kFlights)->Unit(benchmark::kMillisecond);
BENCHMARK(MissionSceneLoad)->DenseRange(0, 2)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(MissionFrame)
    ->Arg(50)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
