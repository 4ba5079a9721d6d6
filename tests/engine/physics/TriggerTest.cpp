/*
 * Checks which trigger callbacks arrive, in which order and at which moment, as colliders move,
 * change, go away or act from inside a hook. Most tests share a box trigger and a small sphere
 * whose logging components write to one list; a test changes something, steps the physics, then
 * takes the list and compares it whole, so extra or reordered calls fail too. A second,
 * parameterized suite drops the callbacks and asks only whether two shapes form a pair after one
 * step.
 */
#include <functional>

#include "PhysicsFixture.h"

namespace {

using Calls = std::vector<std::string>;

// Runs `act` on the other collider from the given hook.
class TriggerAction : public Component {
 public:
  enum class When { Enter, Stay };
  When when = When::Enter;
  // Must be set before a step can reach the hook, because calling an empty std::function throws.
  std::function<void(Collider&)> act;
  void OnTriggerEnter(Collider& other) override {
    if (when == When::Enter) act(other);
  }
  void OnTriggerStay(Collider& other) override {
    if (when == When::Stay) act(other);
  }
};

class Triggers : public PhysicsFixture {
 protected:
  // The zone spans -2 to 2 on each axis and the mover starts at x = 10, well outside. The log
  // pointer is set first, so it is ready before any collider exists. Each logger is added before a
  // test adds its own action, which is why a call is logged ahead of what the action causes.
  Triggers() {
    TriggerLog::log = &log;
    zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    zone->SetIsTrigger(true);
    zone->entity().Add<TriggerLog>();
    mover = Sphere("mover", {10, 0, 0});
    mover->entity().Add<TriggerLog>();
  }
  // The loggers reach the list through a static pointer, and the list dies before the base fixture
  // does. Clearing the pointer here keeps it from dangling during the rest of the teardown and
  // into the next test.
  ~Triggers() override { TriggerLog::log = nullptr; }

  void MoveIn() { mover->transform().SetPosition({0.5f, 0, 0}); }
  // Empties the list as it returns it, so each comparison covers only the calls since the last
  // one. Tests also call it bare to discard the Enter calls of their setup.
  Calls Take() { return std::exchange(log, {}); }

  Calls log;
  // Borrowed pointers: the components belong to their entities, and some tests destroy the mover.
  BoxCollider* zone;
  SphereCollider* mover;
};

// The order within a pair is part of what is tested: here the zone hears first, then the mover.
const Calls kEnter{"zone.Enter(mover)", "mover.Enter(zone)"};
const Calls kStay{"zone.Stay(mover)", "mover.Stay(zone)"};
const Calls kExit{"zone.Exit(mover)", "mover.Exit(zone)"};

TEST_F(Triggers, EnterStayAndExitAsAColliderPassesThrough) {
  Steps(1);
  EXPECT_EQ(Take(), Calls{});
  MoveIn();
  Steps(1);
  EXPECT_EQ(Take(), kEnter);
  Steps(1);
  EXPECT_EQ(Take(), kStay);
  // The sphere's radius is 0.5, so its near side is at 2.4 - 0.5 = 1.9, inside the zone's face at
  // 2. At 2.6 it is at 2.1 and the pair ends.
  mover->transform().SetPosition({2.4f, 0, 0});  // still touching the edge
  Steps(1);
  EXPECT_EQ(Take(), kStay);
  mover->transform().SetPosition({2.6f, 0, 0});
  Steps(1);
  EXPECT_EQ(Take(), kExit);
  Steps(2);
  EXPECT_EQ(Take(), Calls{});
  EXPECT_EQ(physics().triggerPairCount(), 0);
}

TEST_F(Triggers, StayComesEveryPhysicsStepOfTheFrame) {
  MoveIn();
  Steps(1);
  Take();
  // Five whole fixed steps in one frame; the extra millisecond keeps rounding from losing the
  // fifth. Two Stay calls a step make 10.
  engine.Step(5 * Time::fixedDeltaTime() + 0.001f);
  EXPECT_EQ(Take().size(), 10u);
}

TEST_F(Triggers, DisablingTheColliderInsideEndsThePairOnBothSidesOnce) {
  MoveIn();
  Steps(1);
  Take();
  mover->SetEnabled(false);
  // No step runs before this check: disabling delivers the Exit calls itself, and the steps after
  // it must not send them again.
  EXPECT_EQ(Take(), kExit);
  Steps(2);
  EXPECT_EQ(Take(), Calls{});
  mover->SetEnabled(true);
  // The mover has not moved, yet it gets Enter rather than Stay, because disabling it closed the
  // old pair.
  Steps(1);
  EXPECT_EQ(Take(), kEnter);
}

TEST_F(Triggers, DisablingTheTriggerItselfEndsThePairToo) {
  MoveIn();
  Steps(1);
  Take();
  zone->SetEnabled(false);
  // The reverse of kExit: the side that was not disabled hears first. When the mover is disabled,
  // that same rule puts the zone first.
  EXPECT_EQ(Take(), (Calls{"mover.Exit(zone)", "zone.Exit(mover)"}));
  Steps(1);
  EXPECT_EQ(Take(), Calls{});
}

TEST_F(Triggers, DeactivatingTheEntityInsideTellsOnlyTheOtherSide) {
  MoveIn();
  Steps(1);
  Take();
  mover->entity().SetActive(false);
  // Unlike a disabled collider, whose entity stays active and still hears its own Exit, a
  // deactivated entity gets no call. The zone is told at once, without a step.
  EXPECT_EQ(Take(), Calls{"zone.Exit(mover)"});
  Steps(2);
  EXPECT_EQ(Take(), Calls{});
}

TEST_F(Triggers, DestroyingTheEntityInsideTellsOnlyTheOtherSide) {
  MoveIn();
  Steps(1);
  Take();
  Destroy(&mover->entity());
  // The Exit comes out of Destroy itself, ahead of the next step, and the destroyed side hears
  // nothing.
  EXPECT_EQ(Take(), Calls{"zone.Exit(mover)"});
  Steps(2);
  EXPECT_EQ(Take(), Calls{});
}

TEST_F(Triggers, AHandlerDestroyingTheOtherSideEndsThePairOnce) {
  auto* action = zone->entity().Add<TriggerAction>();
  action->act = [](Collider& other) { Destroy(&other.entity()); };
  MoveIn();
  Steps(1);
  // The zone's action destroys the mover between the two halves of Enter. The mover's own Enter is
  // therefore dropped, and the zone gets its Exit within the same step.
  EXPECT_EQ(Take(), (Calls{"zone.Enter(mover)", "zone.Exit(mover)"}));
  Steps(2);
  EXPECT_EQ(Take(), Calls{});
}

TEST_F(Triggers, AHandlerDisablingTheOtherSideEndsThePairAtOnce) {
  auto* action = zone->entity().Add<TriggerAction>();
  // Waiting for Stay lets the first step open the pair undisturbed, so the second step shows the
  // action alone.
  action->when = TriggerAction::When::Stay;
  action->act = [](Collider& other) { other.SetEnabled(false); };
  MoveIn();
  Steps(1);
  Take();
  Steps(1);
  // Disabling cuts in before the mover's Stay, which is skipped. Both sides still hear Exit, since
  // both entities are active.
  EXPECT_EQ(Take(), (Calls{"zone.Stay(mover)", "zone.Exit(mover)", "mover.Exit(zone)"}));
  Steps(1);
  EXPECT_EQ(Take(), Calls{});
}

TEST_F(Triggers, AHandlerDestroyingItsOwnEntityStopsItsCallbacks) {
  auto* action = mover->entity().Add<TriggerAction>();
  action->act = [this](Collider&) { Destroy(&mover->entity()); };
  MoveIn();
  Steps(1);
  // Here the second listener destroys itself, so both Enter calls are already out. Only the zone,
  // which survives, hears the Exit.
  EXPECT_EQ(Take(), (Calls{"zone.Enter(mover)", "mover.Enter(zone)", "zone.Exit(mover)"}));
}

TEST_F(Triggers, ARadiusChangeCountsFromTheNextStep) {
  // The near side is at 2.8 - 0.5 = 2.3, outside the face at 2. A radius of 1 brings it to 1.8 and
  // opens the pair without any move.
  mover->transform().SetPosition({2.8f, 0, 0});
  Steps(1);
  EXPECT_EQ(Take(), Calls{});
  mover->SetRadius(1.0f);
  Steps(1);
  EXPECT_EQ(Take(), kEnter);
  mover->SetRadius(0.5f);
  Steps(1);
  EXPECT_EQ(Take(), kExit);
}

TEST_F(Triggers, TwoTriggersPairWithEachOther) {
  mover->SetIsTrigger(true);
  MoveIn();
  Steps(1);
  // Although each is a trigger for the other, they make one pair, and each side hears a single
  // Enter.
  EXPECT_EQ(Take(), kEnter);
}

// Who hears a pair follows the entity's components as they come and go, between steps
// and from inside a hook (one added there hears the same call).
TEST_F(Triggers, ListenersAddedOrDestroyedHearFromThenOn) {
  MoveIn();
  Steps(1);
  Take();
  auto* second = zone->entity().Add<TriggerLog>();
  Steps(1);
  // Both loggers on the zone hear the call before the mover's turn comes.
  EXPECT_EQ(Take(), (Calls{"zone.Stay(mover)", "zone.Stay(mover)", "mover.Stay(zone)"}));
  Destroy(second);
  Steps(1);
  EXPECT_EQ(Take(), kStay);

  auto* action = zone->entity().Add<TriggerAction>();
  action->when = TriggerAction::When::Stay;
  action->act = [this](Collider&) {
    // The size check stops the action from adding a logger at every Stay.
    if (zone->entity().components().size() < 5) zone->entity().Add<TriggerLog>();
  };
  Steps(1);
  // The second zone line comes from the logger added during this very call: listeners are not
  // fixed when the call begins.
  EXPECT_EQ(Take(), (Calls{"zone.Stay(mover)", "zone.Stay(mover)", "mover.Stay(zone)"}));
}

TEST_F(Triggers, TheRigidbodysEntityHearsItsChildColliders) {
  Entity* zombie = CreateEntity("zombie");
  zombie->Add<Rigidbody>()->SetIsKinematic(true);
  zombie->Add<TriggerLog>();
  // The zombie is put together far from the zone and then moved in whole, so both of its colliders
  // meet the zone in the same step.
  zombie->transform().SetPosition({0, 0, 20});
  auto* sensor = Place<SphereCollider>("sensor", {0, 0, 20}, zombie);
  sensor->SetIsTrigger(true);
  sensor->entity().Add<TriggerLog>();
  zombie->Add<CapsuleCollider>();  // one body with the sensor: the two never pair
  zombie->transform().SetPosition({0, 0, 0});
  Steps(1);
  // The sensor's pair is heard by the zone, the sensor and the zombie as owner of the body. The
  // capsule's pair reaches the zombie just once, since there the collider and the body share an
  // entity.
  EXPECT_EQ(Take(), (Calls{"zone.Enter(sensor)", "sensor.Enter(zone)", "zombie.Enter(zone)", "zone.Enter(zombie)",
                           "zombie.Enter(zone)"}));
}

TEST_F(Triggers, LevelGeometryAndIgnoredLayersNeverPair) {
  auto* ground = Place<MeshCollider>("ground", {0, 0, 0});
  // The plane cuts right through the zone at y = 0, so an overlap is there and only the kind of
  // collider keeps it from pairing.
  ground->SetPlane({50, 0, 50});
  ground->entity().Add<TriggerLog>();
  Steps(1);
  EXPECT_EQ(Take(), Calls{});
  mover->entity().layer = 9;
  Physics::IgnoreLayerCollision(0, 9);
  MoveIn();
  Steps(1);
  EXPECT_EQ(Take(), Calls{});
  // Lifting the rule is enough: the mover already sits in the zone, and the next step opens the
  // pair.
  Physics::IgnoreLayerCollision(0, 9, false);
  Steps(1);
  EXPECT_EQ(Take(), kEnter);
}

TEST_F(Triggers, FollowsAParentMovingTheCollider) {
  Entity* cart = CreateEntity("cart");
  cart->transform().SetPosition({-10, 0, 0});
  // With false the world position is not held on to; the next line then centres the mover on the
  // cart.
  mover->entity().SetParent(cart, false);
  mover->transform().SetLocalPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(Take(), Calls{});
  // Only the parent moves, so the collider's place has to be worked out from the whole chain of
  // transforms.
  cart->transform().SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(Take(), kEnter);
}

}  // namespace

namespace {

// Two colliders, the first a trigger; whether they make a pair after one step.
struct OverlapCase {
  const char* name;
  // Functions rather than colliders, because the cases are listed before any fixture, and so any
  // engine, exists.
  std::function<Collider*(PhysicsFixture&)> trigger;
  std::function<Collider*(PhysicsFixture&)> other;
  bool overlapping;
};

class TriggerShapes : public PhysicsFixture, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(TriggerShapes, PairOnlyWhenTheShapesMeet) {
  // The flag is set here, so the shape helpers below can serve for either side of a case.
  GetParam().trigger(*this)->SetIsTrigger(true);
  GetParam().other(*this);
  Steps(1);
  EXPECT_EQ(physics().triggerPairCount(), GetParam().overlapping ? 1 : 0);
}

Collider* Ball(PhysicsFixture& t, glm::vec3 at, float radius) { return t.Sphere("ball", at, radius); }
// The core segment runs 0.5 each way from the centre, with round caps adding another 0.5.
Collider* Pill(PhysicsFixture& t, glm::vec3 at, CapsuleDirection direction = CapsuleDirection::Y) {
  auto* capsule = t.Place<CapsuleCollider>("pill", at);  // radius 0.5, 2 long
  capsule->SetDirection(direction);
  return capsule;
}
// The half size is 1, and the yaw is in degrees. Turned by 45, an edge points along x and reaches
// sqrt(2), about 1.414.
Collider* Crate(PhysicsFixture& t, glm::vec3 at, float yaw = 0.0f) {
  auto* box = t.Box("crate", at, {2, 2, 2});
  box->transform().SetEulerAngles({0, yaw, 0});
  return box;
}

// The cases stay close to the point of contact, so a small error in a shape test changes an
// answer. Each name becomes part of a test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachPairOfShapes, TriggerShapes,
                         ::testing::Values(OverlapCase{"ballsTouching",
                                                       [](auto& t) {
                                                         return Ball(t, {0, 0, 0}, 1);
                                                       },
                                                       [](auto& t) {
                                                         // 1.9 apart against radii that add up to 2; the next
                                                         // case, at 2.1, just misses.
                                                         return Ball(t, {1.9f, 0, 0}, 1);
                                                       },
                                                       true},
                                           OverlapCase{"ballsApart",
                                                       [](auto& t) {
                                                         return Ball(t, {0, 0, 0}, 1);
                                                       },
                                                       [](auto& t) {
                                                         return Ball(t, {2.1f, 0, 0}, 1);
                                                       },
                                                       false},
                                           OverlapCase{"ballAtCapsuleSide",
                                                       [](auto& t) {
                                                         // At a height of 0.4 the ball is level with the
                                                         // capsule's straight part, so the distance is
                                                         // plainly 0.9, under 0.5 + 0.5.
                                                         return Ball(t, {0.9f, 0.4f, 0}, 0.5f);
                                                       },
                                                       [](auto& t) {
                                                         return Pill(t, {0, 0, 0});
                                                       },
                                                       true},
                                           OverlapCase{"ballAboveCapsuleCap",
                                                       [](auto& t) {
                                                         // The cap's centre is at y = 0.5, which is 1.05 away
                                                         // and past the combined radii of 1. At 1.45, two
                                                         // cases on, it is 0.95 and they meet.
                                                         return Ball(t, {0, 1.55f, 0}, 0.5f);
                                                       },
                                                       [](auto& t) {
                                                         return Pill(t, {0, 0, 0});
                                                       },
                                                       false},
                                           OverlapCase{"ballOnCapsuleCap",
                                                       [](auto& t) {
                                                         return Ball(t, {0, 1.45f, 0}, 0.5f);
                                                       },
                                                       [](auto& t) {
                                                         return Pill(t, {0, 0, 0});
                                                       },
                                                       true},
                                           OverlapCase{"capsulesCrossing",
                                                       [](auto& t) {
                                                         return Pill(t, {0, 0, 0});
                                                       },
                                                       [](auto& t) {
                                                         // One capsule stands and the other lies along x;
                                                         // their axes pass 0.9 apart, less than the two radii
                                                         // together.
                                                         return Pill(t, {0, 0, 0.9f}, CapsuleDirection::X);
                                                       },
                                                       true},
                                           OverlapCase{"capsulesSideBySide",
                                                       [](auto& t) {
                                                         return Pill(t, {0, 0, 0});
                                                       },
                                                       [](auto& t) {
                                                         return Pill(t, {1.1f, 0, 0});
                                                       },
                                                       false},
                                           OverlapCase{"ballOffCrateCorner",
                                                       [](auto& t) {
                                                         // The nearest edge is at (1, 1), about 0.707 away
                                                         // and beyond the radius of 0.6. The bounding boxes
                                                         // do overlap, as 1.5 - 0.6 = 0.9 is below 1, so only
                                                         // an exact test gets this right.
                                                         return Ball(t, {1.5f, 1.5f, 0}, 0.6f);
                                                       },
                                                       [](auto& t) {
                                                         return Crate(t, {0, 0, 0});
                                                       },
                                                       false},
                                           OverlapCase{"ballOnCrateFace",
                                                       [](auto& t) {
                                                         // The face at x = 1 is 0.5 away, within the radius
                                                         // of 0.6.
                                                         return Ball(t, {1.5f, 0, 0}, 0.6f);
                                                       },
                                                       [](auto& t) {
                                                         return Crate(t, {0, 0, 0});
                                                       },
                                                       true},
                                           OverlapCase{"ballInsideTurnedCrate",
                                                       [](auto& t) {
                                                         // The ball lies wholly inside and touches no face,
                                                         // so containment has to count as an overlap.
                                                         return Ball(t, {0.2f, 0, 0}, 0.1f);
                                                       },
                                                       [](auto& t) {
                                                         return Crate(t, {0, 0, 0}, 45);
                                                       },
                                                       true},
                                           OverlapCase{"capsuleDeepInCrate",
                                                       [](auto& t) {
                                                         return Crate(t, {0, 0, 0});
                                                       },
                                                       [](auto& t) {
                                                         // The capsule's axis itself runs inside the box,
                                                         // where the distance between axis and box is zero
                                                         // and gives no direction to separate them.
                                                         return Pill(t, {0.2f, 0, 0});
                                                       },
                                                       true},
                                           OverlapCase{"capsuleBesideTurnedCrate",
                                                       [](auto& t) {
                                                         return Crate(t, {0, 0, 0}, 45);
                                                       },
                                                       [](auto& t) {
                                                         // The capsule's side is at 2 - 0.5 = 1.5, just clear
                                                         // of the turned edge at 1.414.
                                                         return Pill(t, {2.0f, 0, 0});
                                                       },
                                                       false},
                                           OverlapCase{"cratesTurnedIntoEachOther",
                                                       [](auto& t) {
                                                         return Crate(t, {0, 0, 0}, 45);
                                                       },
                                                       [](auto& t) {
                                                         // This crate's face is at 2.3 - 1 = 1.3, and the
                                                         // turned edge at 1.414 pokes through it. Without the
                                                         // turn the other would end at 1 and miss, so the
                                                         // rotation decides the case.
                                                         return Crate(t, {2.3f, 0, 0});
                                                       },
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
