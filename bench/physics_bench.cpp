// Physics costs at a mission's scale: a step with N agents (kinematic capsules,
// N given as an argument) each standing in its own trigger (N overlapping pairs,
// Stay delivered to both sides every step) among static colliders; ray casts in
// a 2 000-collider world; and a whole physics frame of N agents that move, cast
// a few rays each and step once, reported per agent.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "platform/random/Random.h"

namespace {

constexpr float kDt = 0.02f;
constexpr float kYard = 200.0f;
constexpr float kAgentSpacing = 4.0f;
constexpr int kPropsPerYard = 1000;

struct TriggerCounter : Component {
  int calls = 0;
  void OnTriggerEnter(Collider&) override { ++calls; }
  void OnTriggerStay(Collider&) override { ++calls; }
  void OnTriggerExit(Collider&) override { ++calls; }
};

glm::vec3 Anywhere(platform::Random& random, float height, float yard = kYard) {
  const float edge = yard * 0.5f - 2.0f;
  return {random.Range(-edge, edge), height, random.Range(-edge, edge)};
}

// Agents stand 4 m apart on the west half; props keep to the east half when
// `apart`, so every agent overlaps exactly its own trigger.
glm::vec3 PropPlace(platform::Random& random, bool apart, float yard) {
  glm::vec3 at = Anywhere(random, 1.0f, yard);
  if (apart) at.x = std::abs(at.x) + 2.0f;
  return at;
}

// Agents stand in a square block on the west half of a yard that grows to hold
// them (props keep their density: kPropsPerYard on every kYard by kYard).
struct AgentYard {
  int columns;
  float side;
  int props;
};

AgentYard YardFor(int agents) {
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(agents))));
  const float side = std::max(kYard, 2.0f * (kAgentSpacing * static_cast<float>(columns) + 6.0f));
  return {columns, side, static_cast<int>(kPropsPerYard * side * side / (kYard * kYard))};
}

glm::vec3 AgentPlace(int index, const AgentYard& yard) {
  const float corner = -yard.side * 0.5f + 4.0f;
  return {corner + kAgentSpacing * static_cast<float>(index % yard.columns), 0.0f,
          corner + kAgentSpacing * static_cast<float>(index / yard.columns)};
}

// Level geometry: a heightfield ground and `count` crates, barrels and posts.
void BuildStatics(int count, platform::Random& random, bool apart = false, float yard = kYard) {
  std::vector<float> heights(33 * 33);
  for (size_t i = 0; i < heights.size(); ++i) heights[i] = 0.3f * std::sin(0.7f * static_cast<float>(i));
  CreateEntity("Ground")->Add<MeshCollider>()->SetHeightfield(heights, 33, {yard, 0, yard});
  for (int i = 0; i < count; ++i) {
    Entity* e = CreateEntity("Prop");
    e->transform().SetPosition(PropPlace(random, apart, yard));
    switch (i % 3) {
      case 0: e->Add<BoxCollider>()->SetSize({1.5f, 2.0f, 1.5f}); break;
      case 1: e->Add<SphereCollider>()->SetRadius(0.8f); break;
      default: e->Add<CapsuleCollider>()->SetRadius(0.4f); break;
    }
  }
}

// Zombies: kinematic bodies with a capsule, each inside a trigger sphere of its own.
std::vector<Transform*> BuildAgents(int count, const AgentYard& yard) {
  std::vector<Transform*> agents;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 at = AgentPlace(i, yard);
    Entity* zone = CreateEntity("Zone");
    zone->transform().SetPosition(at + glm::vec3(0, 1, 0));
    auto* trigger = zone->Add<SphereCollider>();
    trigger->SetRadius(1.5f);
    trigger->SetIsTrigger(true);
    zone->Add<TriggerCounter>();
    Entity* zombie = CreateEntity("Zombie");
    zombie->transform().SetPosition(at);
    zombie->Add<Rigidbody>()->SetIsKinematic(true);
    auto* capsule = zombie->Add<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    zombie->Add<TriggerCounter>();
    agents.push_back(&zombie->transform());
  }
  return agents;
}

// Sways every agent a few centimetres, as walking does, keeping it inside its trigger.
void Sway(const std::vector<Transform*>& agents, int frame) {
  const float offset = 0.05f * std::sin(0.3f * static_cast<float>(frame));
  for (Transform* t : agents) t->SetPosition(t->Position() + glm::vec3(offset, 0, 0) * kDt);
}

void SetPerAgent(benchmark::State& state, int agents) {
  state.counters["per_agent"] =
      benchmark::Counter(agents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One physics step of range(0) agents in their triggers; with range(1) = 1 the agents move first.
void TriggerPairsStep(benchmark::State& state) {
  Engine engine;
  RegisterPhysicsTypes();
  platform::Random random(3);
  const int count = static_cast<int>(state.range(0));
  const AgentYard yard = YardFor(count);
  BuildStatics(yard.props, random, true, yard.side);
  const std::vector<Transform*> agents = BuildAgents(count, yard);
  PhysicsSystem& physics = engine.System<PhysicsSystem>();
  const bool moving = state.range(1) != 0;
  physics.FixedStep(kDt);
  int frame = 0;
  for (auto _ : state) {
    if (moving) Sway(agents, ++frame);
    physics.FixedStep(kDt);
  }
  state.counters["pairs"] = physics.triggerPairCount();
  state.counters["colliders"] = physics.colliderCount();
  SetPerAgent(state, count);
}

// A step of a world of 2 000 colliders where nothing moves: the floor of every step.
void StillWorldStep(benchmark::State& state) {
  Engine engine;
  RegisterPhysicsTypes();
  platform::Random random(5);
  BuildStatics(2000, random);
  PhysicsSystem& physics = engine.System<PhysicsSystem>();
  for (auto _ : state) physics.FixedStep(kDt);
  state.counters["colliders"] = physics.colliderCount();
}

// 1 024 rays from head height in random level directions.
std::vector<Ray> LevelRays(platform::Random& random) {
  std::vector<Ray> rays(1024);
  for (Ray& ray : rays) {
    const float angle = random.Range(0.0f, 6.2831853f);
    ray = {Anywhere(random, 1.5f), {std::cos(angle), -0.02f, std::sin(angle)}};
  }
  return rays;
}

// Times `cast(ray)` over the rays in turn and reports the share that hit.
template <class Cast>
void TimeRays(benchmark::State& state, const std::vector<Ray>& rays, Cast&& cast) {
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    hits += cast(rays[i++ & 1023]) ? 1 : 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// A 2 000-collider world with its trees settled, and the rays cast into it.
std::vector<Ray> SettledRayWorld(Engine& engine) {
  RegisterPhysicsTypes();
  platform::Random random(9);
  BuildStatics(2000, random);
  std::vector<Ray> rays = LevelRays(random);
  for (int i = 0; i < 4; ++i) engine.System<PhysicsSystem>().FixedStep(kDt);
  return rays;
}

// Rays of range(0) metres in a 2 000-collider world.
void Rays(benchmark::State& state) {
  Engine engine;
  const std::vector<Ray> rays = SettledRayWorld(engine);
  const float length = static_cast<float>(state.range(0));
  TimeRays(state, rays, [length](const Ray& ray) { return Physics::Raycast(ray, length); });
}

// The same rays reporting what they hit, as a shot does: the cost of filling the hit.
void RayHits(benchmark::State& state) {
  Engine engine;
  const std::vector<Ray> rays = SettledRayWorld(engine);
  const float length = static_cast<float>(state.range(0));
  RaycastHit hit;
  TimeRays(state, rays, [length, &hit](const Ray& ray) { return Physics::Raycast(ray, &hit, length); });
}

// Bullet's own world ray query over a copy of the same shapes: the reference
// for Rays (same seed, same rays).
class PlainBulletWorld {
 public:
  PlainBulletWorld() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {}
  ~PlainBulletWorld() {
    for (auto& object : objects_) world_.removeCollisionObject(object.get());
  }

  void CopyScene() {
    ForEachLoadedEntity([this](Entity& e) {
      if (auto* box = e.Get<BoxCollider>()) Add(e, std::make_unique<btBoxShape>(Bt(box->size() * 0.5f)));
      if (auto* ball = e.Get<SphereCollider>()) Add(e, std::make_unique<btSphereShape>(ball->radius()));
      if (auto* c = e.Get<CapsuleCollider>()) {
        Add(e, std::make_unique<btCapsuleShape>(c->radius(), c->height() - 2.0f * c->radius()));
      }
      if (auto* mesh = e.Get<MeshCollider>()) AddMesh(e, *mesh);
    });
    for (int i = 0; i < 4; ++i) world_.performDiscreteCollisionDetection();
  }

  bool Raycast(const Ray& ray, float length) {
    const btVector3 from = Bt(ray.origin), to = Bt(ray.origin + glm::normalize(ray.direction) * length);
    btCollisionWorld::ClosestRayResultCallback nearest(from, to);
    world_.rayTest(from, to, nearest);
    return nearest.hasHit();
  }

 private:
  static btVector3 Bt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

  void Add(Entity& e, std::unique_ptr<btCollisionShape> shape) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(e.transform().Position())));
    world_.addCollisionObject(object.get());
    shapes_.push_back(std::move(shape));
    objects_.push_back(std::move(object));
  }

  void AddMesh(Entity& e, MeshCollider& mesh) {
    vertices_ = mesh.vertices();
    indices_.assign(mesh.indices().begin(), mesh.indices().end());
    triangles_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(vertices_.size()), &vertices_[0].x, static_cast<int>(sizeof(glm::vec3)));
    Add(e, std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true));
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<glm::vec3> vertices_;
  std::vector<int> indices_;
  std::unique_ptr<btTriangleIndexVertexArray> triangles_;
};

void BulletRays(benchmark::State& state) {
  Engine engine;
  RegisterPhysicsTypes();
  platform::Random random(9);
  BuildStatics(2000, random);
  const std::vector<Ray> rays = LevelRays(random);
  PlainBulletWorld plain;
  plain.CopyScene();
  const float length = static_cast<float>(state.range(0));
  TimeRays(state, rays, [&plain, length](const Ray& ray) { return plain.Raycast(ray, length); });
}

// A ray right after one collider moved: every such ray pays a check of all 2 000 colliders.
void RayAfterAMove(benchmark::State& state) {
  Engine engine;
  RegisterPhysicsTypes();
  platform::Random random(9);
  BuildStatics(2000, random);
  Transform& mover = CreateEntity("Mover")->transform();
  mover.entity().Add<SphereCollider>();
  int frame = 0;
  for (auto _ : state) {
    mover.SetPosition({0, 1, 0.001f * static_cast<float>(++frame & 255)});
    benchmark::DoNotOptimize(Physics::Raycast({0, 1.5f, -20}, {0, 0, 1}, 10.0f));
  }
  state.SetItemsProcessed(state.iterations());
}

// A frame of physics for range(0) agents: all move, then each casts 20 m rays
// (bits of range(1): 1 ahead into the crowd, 2 at the player, 4 at the ground),
// then one step with every trigger pair. 0 shows the frame without rays, 7 with all three.
void AgentFrame(benchmark::State& state) {
  Engine engine;
  RegisterPhysicsTypes();
  platform::Random random(11);
  const int count = static_cast<int>(state.range(0));
  const AgentYard yard = YardFor(count);
  BuildStatics(yard.props, random, true, yard.side);
  const std::vector<Transform*> agents = BuildAgents(count, yard);
  PhysicsSystem& physics = engine.System<PhysicsSystem>();
  const glm::vec3 player{0, 1.6f, 0};
  const int64_t rays = state.range(1);
  const int rayCount = (rays & 1) + (rays >> 1 & 1) + (rays >> 2 & 1);
  physics.FixedStep(kDt);
  int frame = 0;
  int hits = 0;
  for (auto _ : state) {
    Sway(agents, ++frame);
    for (Transform* t : agents) {
      const glm::vec3 eye = t->Position() + glm::vec3(0, 1.5f, 0);
      if (rays & 1) hits += Physics::Raycast(eye + glm::vec3(0, 0, -0.5f), {0, 0, -1}, 20.0f) ? 1 : 0;
      if (rays & 2) hits += Physics::Raycast(eye, player - eye, 20.0f, Physics::kDefaultRaycastLayers) ? 1 : 0;
      if (rays & 4) hits += Physics::Raycast(eye, {0, -1, 0}, 20.0f) ? 1 : 0;
    }
    physics.FixedStep(kDt);
  }
  if (rayCount > 0) {
    state.counters["rays_hit_share"] =
        static_cast<double>(hits) / (static_cast<double>(state.iterations()) * count * rayCount);
  }
  SetPerAgent(state, count);
}

}  // namespace

// Agent counts; 128 and 512 sit beside 100 and 500 to show any cost that steps at a power of two.
const std::vector<int64_t> kAgentCounts = {100, 128, 500, 512, 2000};

BENCHMARK(TriggerPairsStep)
    ->ArgNames({"agents", "agentsMove"})
    ->ArgsProduct({kAgentCounts, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(StillWorldStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(Rays)->ArgName("metres")->Arg(5)->Arg(50)->Arg(500);
BENCHMARK(RayHits)->ArgName("metres")->Arg(50);
BENCHMARK(BulletRays)->ArgName("metres")->Arg(5)->Arg(50)->Arg(500);
BENCHMARK(RayAfterAMove);
BENCHMARK(AgentFrame)
    ->ArgNames({"agents", "rays"})
    ->ArgsProduct({kAgentCounts, {0, 1, 2, 4, 7}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
