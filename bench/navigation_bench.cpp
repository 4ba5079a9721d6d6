// Zombie chase frames: agents chasing moving targets on a baked navmesh, each
// casting one ray a frame, carrying a kinematic collider through trigger zones. Reported
// per agent: the mean frame and the worst frame of a steady window, for the agent
// counts given as arguments, for the whole frame (physics, triggers, rays,
// navigation) and for navigation alone; beside them a bare Detour crowd driven
// the plain way ("Good" avoidance for every agent, a 12-radius query range, a
// re-plan whenever a target moves half a metre) on the same navmesh and chase.
// Each also reports how well it steers (see SteeringQuality.h).
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "SteeringQuality.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "platform/random/Random.h"

namespace {

// The yard grows with the horde so that every count meets the same crowding:
// 500 agents on 120 m by 120 m; each target's ten chasers start within 15 m of it.
constexpr float kSquareMetresPerAgent = 120.0f * 120.0f / 500.0f;
constexpr int kChasersPerTarget = 10;
constexpr float kDt = 0.02f;
constexpr int kWarmUpFrames = 150;
constexpr int kMeasuredFrames = 300;
constexpr float kAgentRadius = 0.4f;

// A target circling its centre, as a player or bait would move.
struct CirclingTarget : Component {
  glm::vec3 centre{0.0f};
  float phase = 0.0f;
  void Update() override {
    const float a = phase + Time::time() * 0.5f;
    transform().SetPosition(centre + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * 8.0f);
  }
};

// A zombie's frame: chase its target, feel a few metres ahead with one short ray.
struct Chaser : Component {
  NavMeshAgent* agent = nullptr;
  Transform* target = nullptr;
  bool castRays = true;
  int hits = 0;
  void Update() override {
    agent->SetDestination(target->Position());
    if (!castRays) return;
    const Transform& t = transform();
    if (Physics::Raycast(t.Position() + glm::vec3(0, 1.2f, 0) + t.Forward() * 0.5f, t.Forward(), 3.0f)) ++hits;
  }
};

struct Placement {
  float yard = 0.0f;
  std::vector<glm::vec3> obstacles;
  std::vector<glm::vec3> zones;
  std::vector<glm::vec3> agents;
  std::vector<glm::vec3> targets;
};

Placement Place(int agents) {
  platform::Random random(7);
  Placement p;
  p.yard = std::sqrt(kSquareMetresPerAgent * static_cast<float>(agents));
  const float edge = p.yard * 0.5f - 6.0f;
  const float area = p.yard * p.yard;
  for (int i = 0; i < static_cast<int>(area / 360.0f); ++i) {
    p.obstacles.push_back({random.Range(-edge, edge), 1.5f, random.Range(-edge, edge)});
  }
  for (int i = 0; i < static_cast<int>(area / 900.0f); ++i) {
    p.zones.push_back({random.Range(-edge, edge), 1.0f, random.Range(-edge, edge)});
  }
  for (int i = 0; i < std::max(1, agents / kChasersPerTarget); ++i) {
    p.targets.push_back({random.Range(-edge, edge), 0.0f, random.Range(-edge, edge)});
  }
  for (int i = 0; i < agents; ++i) {
    const glm::vec3 around = p.targets[i % p.targets.size()];
    const glm::vec3 offset(random.Range(-15.0f, 15.0f), 0.0f, random.Range(-15.0f, 15.0f));
    p.agents.push_back(glm::clamp(around + offset, glm::vec3(-edge), glm::vec3(edge)));
  }
  return p;
}

// The yard: ground and boxes both walkable-marked and solid, trigger zones, targets.
std::vector<Transform*> BuildYard(const Placement& p, bool physics) {
  Entity* ground = CreateEntity("Ground");
  ground->Add<NavMeshSurface>()->size = {p.yard, 1.0f, p.yard};
  if (physics) {
    auto* floor = ground->Add<BoxCollider>();
    floor->SetSize({p.yard, 0.2f, p.yard});
    floor->SetCenter({0, -0.1f, 0});
  }
  for (const glm::vec3& at : p.obstacles) {
    Entity* box = CreateEntity("Crate");
    box->transform().SetPosition(at);
    box->Add<NavMeshObstacle>()->size = {4, 3, 4};
    if (physics) box->Add<BoxCollider>()->SetSize({4, 3, 4});
  }
  if (physics) {
    for (const glm::vec3& at : p.zones) {
      Entity* zone = CreateEntity("Zone");
      zone->transform().SetPosition(at);
      auto* trigger = zone->Add<BoxCollider>();
      trigger->SetSize({8, 2, 8});
      trigger->SetIsTrigger(true);
    }
  }
  std::vector<Transform*> targets;
  for (size_t i = 0; i < p.targets.size(); ++i) {
    Entity* e = CreateEntity("Target");
    auto* mover = e->Add<CirclingTarget>();
    mover->centre = p.targets[i];
    mover->phase = static_cast<float>(i);
    targets.push_back(&e->transform());
  }
  return targets;
}

// This thread's processor time: unlike wall time it leaves out the time other
// programs on a busy machine take, so a worst frame shows the frame's own work.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct FrameTimes {
  double total = 0.0;
  double worst = 0.0;
  void Add(double seconds) {
    total += seconds;
    worst = std::max(worst, seconds);
  }
};

// The wall time of each frame is the benchmark's time; the counters give the
// frames' processor time per agent (mean and worst) and the same for wall time.
// After every frame, warm-up included and outside the timing, `agentsAndTargets`
// fills where each agent and its target stand, for the steering quality.
template <class StepFrame, class Positions>
void MeasureFrames(benchmark::State& state, int agents, StepFrame&& step, Positions&& agentsAndTargets) {
  SteeringQuality quality(agents, kAgentRadius, kDt);
  std::vector<glm::vec3> at(agents);
  std::vector<glm::vec3> goals(agents);
  auto observe = [&] {
    agentsAndTargets(at, goals);
    quality.Observe(at, goals);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) {
    step();
    observe();
  }
  FrameTimes cpu;
  FrameTimes wall;
  for (auto _ : state) {
    const double cpuStart = ThreadSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    step();
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    cpu.Add(ThreadSeconds() - cpuStart);
    wall.Add(wallSeconds);
    state.SetIterationTime(wallSeconds);
    observe();
  }
  quality.Report(state);
  const double frames = static_cast<double>(state.iterations());
  state.counters["mean_us_per_agent"] = cpu.total / frames * 1e6 / agents;
  state.counters["worst_us_per_agent"] = cpu.worst * 1e6 / agents;
  state.counters["worst_over_mean"] = cpu.worst / (cpu.total / frames);
  state.counters["wall_worst_over_mean"] = wall.worst / (wall.total / frames);
}

void ChaseFrame(benchmark::State& state, bool physics) {
  Engine engine;
  RegisterNavigationTypes();
  RegisterPhysicsTypes();
  const int count = static_cast<int>(state.range(0));
  const Placement placement = Place(count);
  std::vector<Transform*> targets = BuildYard(placement, physics);
  NavigationSystem& navigation = engine.System<NavigationSystem>();
  navigation.Bake(SceneManager::GetActiveScene());
  std::vector<Chaser*> chasers;
  for (int i = 0; i < count; ++i) {
    Entity* e = CreateEntity("Zombie");
    e->transform().SetPosition(placement.agents[i]);
    auto* agent = e->Add<NavMeshAgent>();
    agent->radius = kAgentRadius;
    agent->stoppingDistance = 1.0f;
    if (physics) {
      e->Add<Rigidbody>()->SetIsKinematic(true);
      auto* body = e->Add<CapsuleCollider>();
      body->SetRadius(kAgentRadius);
      body->SetHeight(1.8f);
      body->SetCenter({0, 0.9f, 0});
    }
    auto* chaser = e->Add<Chaser>();
    chaser->agent = agent;
    chaser->target = targets[i % targets.size()];
    chaser->castRays = physics;
    chasers.push_back(chaser);
  }
  const int64_t requestsBefore = navigation.pathRequestCount();
  MeasureFrames(
      state, count, [&] { engine.Step(kDt, false); },
      [&](std::vector<glm::vec3>& at, std::vector<glm::vec3>& goals) {
        for (int i = 0; i < count; ++i) {
          at[i] = chasers[i]->transform().Position();
          goals[i] = chasers[i]->target->Position();
        }
      });
  state.counters["replans_per_agent_second"] =
      static_cast<double>(navigation.pathRequestCount() - requestsBefore) /
      (count * kDt * (kWarmUpFrames + static_cast<double>(state.iterations())));
}

void WholeFrame(benchmark::State& state) { ChaseFrame(state, true); }
void NavigationOnly(benchmark::State& state) { ChaseFrame(state, false); }

// The same chase on Detour's crowd used directly, as a plain wrapper would.
void BareDetourCrowd(benchmark::State& state) {
  constexpr unsigned char kGoodAvoidance = 3;
  Engine engine;
  RegisterNavigationTypes();
  const int count = static_cast<int>(state.range(0));
  const Placement placement = Place(count);
  std::vector<Transform*> targets = BuildYard(placement, false);
  NavigationSystem& navigation = engine.System<NavigationSystem>();
  navigation.Bake(SceneManager::GetActiveScene());
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(count, 1.0f, navigation.navMesh()->mesh());
  dtObstacleAvoidanceParams good = *crowd->getObstacleAvoidanceParams(kGoodAvoidance);
  good.adaptiveDivs = 7;
  good.adaptiveRings = 2;
  good.adaptiveDepth = 3;
  crowd->setObstacleAvoidanceParams(kGoodAvoidance, &good);
  const float extents[3] = {2, 4, 2};
  for (int i = 0; i < count; ++i) {
    dtCrowdAgentParams params{};
    params.radius = kAgentRadius;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                         DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    params.obstacleAvoidanceType = kGoodAvoidance;
    crowd->addAgent(&placement.agents[i].x, &params);
  }
  std::vector<glm::vec3> requested(count, glm::vec3(1e9f));
  auto frame = [&] {
    engine.Step(kDt, false);  // moves the targets
    for (int i = 0; i < count; ++i) {
      const glm::vec3 goal = targets[i % targets.size()]->Position();
      if (glm::distance(goal, requested[i]) < 0.5f) continue;
      dtPolyRef ref = 0;
      glm::vec3 onMesh;
      crowd->getNavMeshQuery()->findNearestPoly(&goal.x, extents, crowd->getFilter(0), &ref, &onMesh.x);
      crowd->requestMoveTarget(i, ref, &onMesh.x);
      requested[i] = goal;
    }
    crowd->update(kDt, nullptr);
  };
  MeasureFrames(state, count, frame, [&](std::vector<glm::vec3>& at, std::vector<glm::vec3>& goals) {
    for (int i = 0; i < count; ++i) {
      const float* p = crowd->getAgent(i)->npos;
      at[i] = {p[0], p[1], p[2]};
      goals[i] = targets[i % targets.size()]->Position();
    }
  });
  dtFreeCrowd(crowd);
}

// Agent counts; 128 and 512 sit beside 100 and 500 to show any cost that steps at a power of two.
void AgentCounts(benchmark::internal::Benchmark* b) {
  b->ArgName("agents");
  for (int agents : {100, 128, 500, 512, 2000}) b->Arg(agents);
  b->Iterations(kMeasuredFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(WholeFrame)->Apply(AgentCounts);
BENCHMARK(NavigationOnly)->Apply(AgentCounts);
BENCHMARK(BareDetourCrowd)->Apply(AgentCounts);

BENCHMARK_MAIN();
