/*
 * Tests how simulated and kinematic bodies move under the engine's fixed steps. Each test drops or
 * places a ball, changes its settings or pushes it, steps the engine a known number of times and
 * compares position and velocity with values worked out by hand. Raycasts serve as a second
 * witness where the collider's place in the physics world matters, not just the entity's
 * transform.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"

namespace {

class FixedUpdateCounter : public Component {
 public:
  int count = 0;
  void FixedUpdate() override { ++count; }
};

class Bodies : public PhysicsFixture {
 protected:
  // A simulated ball (radius 0.5) with the given settings applied before it enters the world.
  Rigidbody* Ball(const glm::vec3& position, float mass = 1.0f) {
    Entity* e = CreateEntity("ball");
    e->transform().SetPosition(position);
    // Kept inactive while being assembled, so the body is not simulated without its collider or
    // with a default mass.
    e->SetActive(false);
    e->Add<SphereCollider>();
    auto* body = e->Add<Rigidbody>();
    body->SetMass(mass);
    e->SetActive(true);
    return body;
  }
  static bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

TEST_F(Bodies, StepsFollowTheFixedDeltaAndStopAtTimeScaleZero) {
  auto* counter = CreateEntity("counter")->Add<FixedUpdateCounter>();
  auto* ball = Ball({0, 100, 0});
  engine.Step(0.0f);  // Start: FixedUpdate comes from the next frame on
  // Powers of two are exact in floating point, so 0.125 s is exactly 4 steps of 1/32 s, with no
  // remainder carried over.
  Time::SetFixedDeltaTime(1.0f / 32.0f);
  engine.Step(0.125f);
  EXPECT_EQ(counter->count, 4);
  EXPECT_EQ(physics().stepCount(), 4);
  // The same frame now holds 2 steps of 1/16 s, taking the totals from 4 to 6.
  Time::SetFixedDeltaTime(1.0f / 16.0f);
  engine.Step(0.125f);
  EXPECT_EQ(counter->count, 6);
  EXPECT_EQ(physics().stepCount(), 6);
  // 4/32 + 2/16 = 0.25 s of falling, so about -2.45 m/s.
  EXPECT_NEAR(ball->velocity().y, -9.81f * 0.25f, 1e-4f);  // Bullet stepped exactly the simulated time
  Time::SetTimeScale(0.0f);
  const glm::vec3 frozen = ball->transform().Position();
  engine.Step(0.125f);
  EXPECT_EQ(counter->count, 6);
  EXPECT_EQ(physics().stepCount(), 6);
  EXPECT_EQ(ball->transform().Position(), frozen);
}

// A ground to land on; `place` receives the running fixture, as the engine does not exist yet when
// the cases are listed.
struct GroundCase {
  const char* name;
  std::function<void(Bodies&)> place;
};

class BodyOnGround : public Bodies, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(BodyOnGround, FallsAndComesToRestOnIt) {
  GetParam().place(*this);
  auto* ball = Ball({0, 3, 0});
  Steps(50);
  EXPECT_LT(ball->transform().Position().y, 2.0f);
  Steps(150);
  // Both grounds have their surface at y = 0, so the centre of a ball of radius 0.5 rests at 0.5.
  EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(glm::length(ball->velocity()), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    EachGround, BodyOnGround,
    ::testing::Values(GroundCase{"plane",
                                 [](Bodies& t) {
                                   t.Place<MeshCollider>("ground", {0, 0, 0})->SetPlane({20, 0, 20});
                                 }},
                      GroundCase{"box",
                                 [](Bodies& t) {
                                   // Centre -1 with a height of 2 puts the top at y = 0.
                                   t.Box("ground", {0, -1, 0}, {20, 2, 20});
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, KinematicBodyWithInfiniteDragStaysWhereItIs) {
  auto* body = Ball({1, 2, 3});
  body->SetIsKinematic(true);
  body->SetDrag(Physics::kInfinity);
  body->SetAngularDrag(Physics::kInfinity);
  Steps(100);
  EXPECT_EQ(body->transform().Position(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(Finite(body->velocity()));
  body->transform().SetPosition({4, 5, 6});  // follows its transform
  Steps(1);
  RaycastHit hit;
  // The ray comes from z = 10 at the ball moved to z = 6, and hits only if the physics world took
  // over the new position.
  ASSERT_TRUE(Physics::Raycast({4, 5, 10}, {0, 0, -1}, &hit));
  EXPECT_EQ(hit.rigidbody, body);
}

TEST_F(Bodies, InfiniteDragHoldsASimulatedBodyStillWithoutNaN) {
  auto* body = Ball({0, 2, 0});
  body->SetDrag(Physics::kInfinity);
  body->SetAngularDrag(Physics::kInfinity);
  // Pushes that would move the ball under finite drag; here they must vanish without infinity
  // times zero turning into NaN.
  body->AddImpulse({5, 5, 5});
  body->AddTorque({1, 1, 1}, ForceMode::Impulse);
  Steps(100);
  EXPECT_EQ(body->transform().Position(), glm::vec3(0, 2, 0));
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
  EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
  // Removing the drag must free the body again, so the infinite value may not leave lasting damage
  // in its state.
  body->SetDrag(0.0f);
  Steps(10);
  EXPECT_LT(body->transform().Position().y, 2.0f);
  EXPECT_TRUE(Finite(body->transform().Position()));
}

TEST_F(Bodies, DragSlowsTheBodyEachStep) {
  auto* body = Ball({0, 0, 0});
  body->SetUseGravity(false);
  body->SetDrag(1.0f);
  body->SetVelocity({10, 0, 0});
  Steps(1);
  const float dt = Time::fixedDeltaTime();
  // Drag divides the velocity by 1 + drag * dt.
  EXPECT_NEAR(body->velocity().x, 10.0f / (1.0f + dt), 1e-4f);
  // The position advances with the velocity already slowed, not with the initial 10 m/s.
  EXPECT_NEAR(body->transform().Position().x, 10.0f / (1.0f + dt) * dt, 1e-4f);
}

TEST_F(Bodies, ForceModesChangeVelocityAsTheyShould) {
  auto* body = Ball({0, 0, 0}, 2.0f);
  body->SetUseGravity(false);
  const float dt = Time::fixedDeltaTime();
  body->AddImpulse({4, 0, 0});
  // Impulse 4 on mass 2 adds 2 m/s, readable before any step.
  EXPECT_NEAR(body->velocity().x, 2.0f, 1e-5f);
  body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  // A velocity change ignores the mass: 2 + 1 = 3.
  EXPECT_NEAR(body->velocity().x, 3.0f, 1e-5f);
  // Force 2 on mass 2 accelerates by 1 m/s², while the acceleration on the next line is taken as
  // it is. Both wait for the step.
  body->AddForce({2, 0, 0}, ForceMode::Force);
  body->AddForce({0, 1, 0}, ForceMode::Acceleration);
  Steps(1);
  EXPECT_NEAR(body->velocity().x, 3.0f + 1.0f * dt, 1e-5f);
  EXPECT_NEAR(body->velocity().y, dt, 1e-5f);
  Steps(1);  // forces last one step
  EXPECT_NEAR(body->velocity().y, dt, 1e-5f);
}

TEST_F(Bodies, MovingASimulatedBodyInCodeTeleportsIt) {
  auto* body = Ball({0, 0, 0});
  Steps(5);
  body->transform().SetPosition({0, 50, 0});
  Steps(1);
  EXPECT_GT(body->transform().Position().y, 49.0f);
  EXPECT_LT(body->velocity().y, -0.5f);  // keeps falling from there
}

TEST_F(Bodies, FrozenAxesDoNotMove) {
  auto* body = Ball({0, 5, 0});
  body->SetConstraints(RigidbodyConstraints::kFreezePositionY);
  body->AddImpulse({1, 0, 0});
  Steps(10);
  // Gravity pulls along the frozen axis and has no effect, while x stays free for the impulse.
  EXPECT_FLOAT_EQ(body->transform().Position().y, 5.0f);
  EXPECT_GT(body->transform().Position().x, 0.1f);
}

TEST_F(Bodies, KinematicSwitchStopsAndRestartsTheSimulation) {
  auto* body = Ball({0, 10, 0});
  body->SetIsKinematic(true);
  Steps(10);
  EXPECT_EQ(body->transform().Position().y, 10.0f);
  body->SetIsKinematic(false);
  Steps(10);
  const float fallen = body->transform().Position().y;
  EXPECT_LT(fallen, 10.0f);
  body->SetIsKinematic(true);
  Steps(10);
  // Exact equality: the switch must stop the fall at once, with no further drift.
  EXPECT_EQ(body->transform().Position().y, fallen);
}

TEST_F(Bodies, OnlyTheFirstSolidColliderOfTheBodysEntityDrivesIt) {
  auto* body = Ball({0, 10, 0});
  auto* sensor = body->entity().Add<SphereCollider>();
  sensor->SetIsTrigger(true);
  sensor->SetRadius(3.0f);
  Steps(10);
  const float y = body->transform().Position().y;
  EXPECT_LT(y, 10.0f);
  RaycastHit hit;  // the sensor follows the falling body
  // Triggers have to be asked for here, since the sensor is one.
  ASSERT_TRUE(Physics::Raycast({0, y, 10}, {0, 0, -1}, &hit, Physics::kInfinity, Physics::kAllLayers,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, sensor);
  // From z = 10 to the sensor's surface at z = 3 is 7 m; the ball itself would be hit at 9.5.
  EXPECT_NEAR(hit.distance, 7.0f, 0.05f);
  // Get returns the ball's own solid collider, added before the sensor.
  body->entity().Get<SphereCollider>()->SetEnabled(false);  // the sensor cannot drive: the body stops
  Steps(5);
  EXPECT_EQ(body->transform().Position().y, y);
}

}  // namespace
