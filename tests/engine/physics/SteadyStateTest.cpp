/*
 * Runs a small physics scene through 200 frames to let buffers grow, then requires the next 100 to
 * allocate nothing. Each frame moves the agents, casts their rays and takes one fixed step. The
 * closing checks on the trigger tally and the crate show that the scene was really simulating,
 * since an idle one would pass the allocation check too.
 */
#include <cmath>

#include "BulletAllocations.h"
#include "PhysicsFixture.h"
#include "support/AllocationCounter.h"

namespace {

class TriggerTally : public Component {
 public:
  int calls = 0;
  void OnTriggerEnter(Collider&) override { ++calls; }
  void OnTriggerStay(Collider&) override { ++calls; }
  void OnTriggerExit(Collider&) override { ++calls; }
};

using SteadyState = PhysicsFixture;

// Agents sway inside their triggers, one walks in and out of its own, a body
// rests on the ground, and every agent casts rays: once the buffers have grown,
// a step and the rays allocate nothing.
TEST_F(SteadyState, StepsAndRaysAllocateNothing) {
  if (!AllocationCounter::available()) GTEST_SKIP() << "sanitizer builds keep their own allocator";
  Place<MeshCollider>("ground", {0, 0, 0})->SetPlane({100, 0, 100});
  std::vector<Transform*> agents;
  TriggerTally* tally = nullptr;
  // A grid of five by four, 4 apart. Zones of radius 1.5 span 3, so neighbours stay clear of each
  // other. The tally kept is the last zone's.
  for (int i = 0; i < 20; ++i) {
    const glm::vec3 at{4.0f * static_cast<float>(i % 5), 0, 4.0f * static_cast<float>(i / 5)};
    auto* zone = Sphere("zone", at + glm::vec3(0, 1, 0), 1.5f);
    zone->SetIsTrigger(true);
    tally = zone->entity().Add<TriggerTally>();
    Entity* agent = CreateEntity("agent");
    agent->transform().SetPosition(at);
    agent->Add<Rigidbody>()->SetIsKinematic(true);
    agent->Add<CapsuleCollider>()->SetCenter({0, 1, 0});
    agents.push_back(&agent->transform());
  }
  Entity* crate = CreateEntity("crate");
  crate->transform().SetPosition({-5, 3, -5});
  crate->Add<BoxCollider>();
  crate->Add<Rigidbody>();

  std::array<RaycastHit, 4> hits;
  auto frame = [&](int n) {
    const float sway = 0.3f * std::sin(0.2f * static_cast<float>(n));
    // A frame shifts an agent by at most 0.3 * 0.02 = 0.006, and the sine swings back, so it stays
    // inside its zone.
    for (Transform* t : agents) t->SetPosition(t->Position() + glm::vec3(sway, 0, 0) * 0.02f);
    // The first agent jumps every 20 frames between its zone's centre and x = 3, outside the
    // radius of 1.5, so pairs also begin and end while allocations are counted.
    agents[0]->SetPosition({n % 40 < 20 ? 0.0f : 3.0f, 0, 0});
    RaycastHit hit;
    for (Transform* t : agents) {
      Physics::Raycast(t->Position() + glm::vec3(0, 1.5f, 0.6f), {0, 0, 1}, &hit, 20.0f);
      Physics::RaycastNonAlloc({t->Position() + glm::vec3(0, 5, 0), {0, -1, 0}}, hits);
    }
    physics().FixedStep(Time::fixedDeltaTime());
  };
  for (int n = 0; n < 200; ++n) frame(n);
  CountBulletAllocations bullet;
  AllocationCounter counter;
  // The frame number carries on from the warm-up, so the sway and the jumps keep their rhythm.
  for (int n = 200; n < 300; ++n) frame(n);
  EXPECT_EQ(counter.count(), 0);
  EXPECT_GT(tally->calls, 0);
  EXPECT_LT(crate->transform().Position().y, 1.0f);
}

}  // namespace
