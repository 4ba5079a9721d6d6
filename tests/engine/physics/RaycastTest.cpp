/*
 * Tests what raycasts report and which colliders they consider. Hits on each shape are compared
 * with distances and normals worked out by hand, then come layer masks, triggers, moved or
 * disabled colliders, odd rays and bad mesh data. Many tests query right after a change without
 * stepping the engine, because a query has to see the current state of the scene. The last part
 * fills a yard with random shapes and compares short rays with long ones, which take different
 * paths through the physics code.
 */
#include <array>
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Layers.h"
#include "platform/random/Random.h"

namespace {

using Raycasts = PhysicsFixture;

// Absolute slack in metres for distances and points.
constexpr float kTolerance = 5e-3f;

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One collider, a ray aimed at it, and the distance and surface normal the ray must report.
struct ShapeCase {
  const char* name;
  // Builds the collider inside the running fixture and returns it, so the test can check that this
  // very one was hit.
  std::function<Collider*(Raycasts&)> place;
  Ray ray;
  float distance;
  glm::vec3 normal;
};

class RaycastShapes : public Raycasts, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(RaycastShapes, HitsAtTheSurfaceWithItsNormal) {
  const ShapeCase& c = GetParam();
  Collider* target = c.place(*this);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(c.ray, &hit));
  EXPECT_NEAR(hit.distance, c.distance, kTolerance);
  // Works because the rays in the table have directions of unit length.
  ExpectVec(hit.point, c.ray.origin + c.ray.direction * c.distance);
  ExpectVec(hit.normal, c.normal, 0.02f);
  EXPECT_EQ(hit.collider, target);
  EXPECT_EQ(hit.transform, &target->transform());
  EXPECT_EQ(hit.entity(), &target->entity());
  // A reach ending 0.1 m before the surface must miss, so the maximum distance is honoured.
  EXPECT_FALSE(Physics::Raycast(c.ray, c.distance - 0.1f));
}

// Looks along -Z from the origin: a target centred at z = -10 is hit at 10 minus its half depth.
const Ray kForward{{0, 0, 0}, {0, 0, -1}};
// Starts at height 10, so the distance is 10 minus the surface height. x = z = 1 keeps it off the
// centre of grounds placed at the origin.
const Ray kDown{{1, 10, 1}, {0, -1, 0}};

INSTANTIATE_TEST_SUITE_P(EachShape, RaycastShapes,
                         ::testing::Values(ShapeCase{"box",
                                                     [](Raycasts& t) {
                                                       // The half depth is 1, so the front face is at 10 -
                                                       // 1 = 9.
                                                       return t.Box("box", {0, 0, -10}, {2, 2, 2});
                                                     },
                                                     kForward,
                                                     9.0f,
                                                     {0, 0, 1}},
                                           ShapeCase{"sphere",
                                                     [](Raycasts& t) {
                                                       return t.Sphere("ball", {0, 0, -10}, 1.0f);
                                                     },
                                                     kForward,
                                                     9.0f,
                                                     {0, 0, 1}},
                                           ShapeCase{"capsuleSide",
                                                     [](Raycasts& t) {
                                                       // Height 3 includes the caps: centred at y = -1 the
                                                       // capsule spans -2.5 to 0.5, and its straight part
                                                       // ends at y = 0, where the ray meets it. The side is
                                                       // 0.5 in front of the centre, hence 9.5.
                                                       auto* c = t.Place<CapsuleCollider>("capsule", {0, -1, -10});
                                                       c->SetRadius(0.5f);
                                                       c->SetHeight(3.0f);
                                                       return c;
                                                     },
                                                     kForward,
                                                     9.5f,
                                                     {0, 0, 1}},
                                           ShapeCase{"capsuleAlongX",
                                                     [](Raycasts& t) {
                                                       auto* c = t.Place<CapsuleCollider>("capsule", {1, 0, 1});
                                                       // Lying along X it is hit on its side, 0.5 above the
                                                       // centre, so at 9.5. Standing upright with the same
                                                       // height of 4, its top would be at y = 2 and the
                                                       // distance 8.
                                                       c->SetDirection(CapsuleDirection::X);
                                                       c->SetHeight(4.0f);
                                                       return c;
                                                     },
                                                     kDown,
                                                     9.5f,
                                                     {0, 1, 0}},
                                           ShapeCase{"capsuleCap",
                                                     [](Raycasts& t) {
                                                       auto* c = t.Place<CapsuleCollider>("capsule", {1, 0, 1});
                                                       // Half the total height of 2 puts the top of the cap
                                                       // at y = 1, so the distance is 9.
                                                       c->SetHeight(2.0f);
                                                       return c;
                                                     },
                                                     kDown,
                                                     9.0f,
                                                     {0, 1, 0}},
                                           ShapeCase{"turnedBox",
                                                     [](Raycasts& t) {
                                                       auto* b = t.Box("box", {0, 0, -10}, {2, 2, 2});
                                                       // The face stays 1 m from the centre along its own
                                                       // normal, which is 1 / cos 30° = 1.155 m along the
                                                       // ray: 10 - 1.155 = 8.845. The normal turns along,
                                                       // to (sin 30°, 0, cos 30°).
                                                       b->transform().SetEulerAngles({0, 30, 0});
                                                       return b;
                                                     },
                                                     kForward,
                                                     10.0f - 1.0f / std::cos(glm::radians(30.0f)),
                                                     {0.5f, 0, 0.8660254f}},
                                           ShapeCase{"scaledSphere",
                                                     [](Raycasts& t) {
                                                       auto* s = t.Sphere("ball", {0, 0, -10}, 1.0f);
                                                       // A sphere stays round under uneven scale and takes
                                                       // the largest factor: radius 1 * 2 = 2, so the hit
                                                       // is at 8 although z is not scaled.
                                                       s->transform().SetLocalScale({2, 1, 1});
                                                       return s;
                                                     },
                                                     kForward,
                                                     8.0f,
                                                     {0, 0, 1}},
                                           ShapeCase{"offsetRotatedBox",
                                                     [](Raycasts& t) {
                                                       auto* b = t.Box("box", {0, 0, -10}, {2, 2, 2});
                                                       // The turn by 180 degrees moves the box's centre to
                                                       // z = -13, and its front face to -12.
                                                       b->SetCenter({0, 0, 3});  // local +Z, turned to world -Z
                                                       b->transform().SetEulerAngles({0, 180, 0});
                                                       return b;
                                                     },
                                                     kForward,
                                                     12.0f,
                                                     {0, 0, 1}},
                                           ShapeCase{"plane",
                                                     [](Raycasts& t) {
                                                       auto* m = t.Place<MeshCollider>("ground", {0, 0, 0});
                                                       m->SetPlane({20, 0, 20});
                                                       return m;
                                                     },
                                                     kDown,
                                                     10.0f,
                                                     {0, 1, 0}},
                                           ShapeCase{"heightfield",
                                                     [](Raycasts& t) {
                                                       auto* m = t.Place<MeshCollider>("hills", {0, 1, 0});
                                                       // Nine samples in 3 columns give a flat 3 x 3 field.
                                                       // The height of 2 adds to the entity's y = 1, so the
                                                       // surface is at 3 and the distance 10 - 3 = 7.
                                                       m->SetHeightfield({2, 2, 2, 2, 2, 2, 2, 2, 2}, 3, {10, 0, 10});
                                                       return m;
                                                     },
                                                     kDown,
                                                     7.0f,
                                                     {0, 1, 0}},
                                           ShapeCase{"triangles",
                                                     [](Raycasts& t) {
                                                       auto* m = t.Place<MeshCollider>("wall", {0, 0, -5});
                                                       // Wound counter-clockwise as seen from the ray's
                                                       // origin, which gives the normal +Z.
                                                       m->SetTriangles({{-1, -1, 0}, {1, -1, 0}, {0, 2, 0}}, {0, 1, 2});
                                                       return m;
                                                     },
                                                     kForward,
                                                     5.0f,
                                                     {0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Raycasts, LayerMasksChooseWhatIsHit) {
  Layers::Define(8, "Zombies");
  auto* near = Box("near", {0, 0, -5});
  near->entity().layer = 8;
  Box("far", {0, 0, -10});
  // Nearest of the three, but on the layer that the default mask leaves out, named "Ignore
  // Raycast" below. It is hit only when a mask includes that layer.
  Box("ignored", {0, 0, -2})->entity().layer = 2;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kForward, &hit));
  EXPECT_EQ(hit.entity()->name, "near");
  // The inverted mask takes away both nearer boxes, leaving the one at the back.
  ASSERT_TRUE(Physics::Raycast(kForward, &hit, Physics::kInfinity, ~Layers::Mask({"Zombies", "Ignore Raycast"})));
  EXPECT_EQ(hit.entity()->name, "far");
  ASSERT_TRUE(Physics::Raycast(kForward, &hit, Physics::kInfinity, Physics::kAllLayers));
  EXPECT_EQ(hit.entity()->name, "ignored");
  // The zombie's front face is at 4.5, past the reach of 3, and the box within reach is not in the
  // mask.
  EXPECT_FALSE(Physics::Raycast(kForward, &hit, 3.0f, Layers::Mask({"Zombies"})));
  near->entity().layer = 0;  // takes effect for the very next query
  EXPECT_FALSE(Physics::Raycast(kForward, Physics::kInfinity, Layers::Mask({"Zombies"})));
}

TEST_F(Raycasts, FollowsEntitiesMovedByCodeOrByTheirParent) {
  auto* ball = Sphere("ball", {0, 0, -10});
  RaycastHit hit;
  // No engine step follows, so the query itself has to pick up the new transform: 4 - 0.5 = 3.5.
  ball->transform().SetPosition({0, 0, -4});
  ASSERT_TRUE(Physics::Raycast(kForward, &hit));
  EXPECT_NEAR(hit.distance, 3.5f, kTolerance);

  Entity* rig = CreateEntity("rig");
  auto* head = Sphere("head", {0, 0, 0});
  head->entity().SetParent(rig, false);
  head->transform().SetLocalPosition({5, 0, 0});
  // Out of the way, behind the ray's origin.
  ball->transform().SetPosition({0, 0, 50});
  // Only the parent moves. The child's local x of 5 and the parent's -5 cancel out, which puts the
  // head on the ray at z = -20.
  rig->transform().SetPosition({-5, 0, -20});
  ASSERT_TRUE(Physics::Raycast(kForward, &hit));
  EXPECT_EQ(hit.collider, head);
  EXPECT_NEAR(hit.distance, 19.5f, kTolerance);
  // The head goes to x = -5 + 2 * 5 = 5 and its radius to 1, so the old ray misses and one from x
  // = 5 hits at 20 - 1 = 19.
  rig->transform().SetLocalScale(glm::vec3(2.0f));  // the parent's scale moves the child and grows it
  EXPECT_FALSE(Physics::Raycast(kForward));
  ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, -1}, &hit));
  EXPECT_NEAR(hit.distance, 19.0f, kTolerance);
}

TEST_F(Raycasts, SkipsDisabledInactiveAndDestroyedColliders) {
  auto* ball = Sphere("ball", {0, 0, -10});
  ball->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(kForward));
  ball->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast(kForward));
  ball->entity().SetActive(false);
  EXPECT_FALSE(Physics::Raycast(kForward));
  ball->transform().SetPosition({0, 0, -12});  // moved while inactive: found where it is now
  ball->entity().SetActive(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kForward, &hit));
  EXPECT_NEAR(hit.distance, 11.5f, kTolerance);
  // Destroying the entity must also take its collider out of the physics world, which the count of
  // 0 confirms.
  Destroy(&ball->entity());
  EXPECT_FALSE(Physics::Raycast(kForward));
  EXPECT_EQ(physics().colliderCount(), 0);
}

TEST_F(Raycasts, TriggersAreLeftOutUnlessAsked) {
  auto* zone = Box("zone", {0, 0, -5}, {2, 2, 2});
  zone->SetIsTrigger(true);
  Box("wall", {0, 0, -10});
  RaycastHit hit;
  // The trigger zone lies in front of the wall but is passed over by default.
  ASSERT_TRUE(Physics::Raycast(kForward, &hit));
  EXPECT_EQ(hit.entity()->name, "wall");
  ASSERT_TRUE(Physics::Raycast(kForward, &hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.entity()->name, "zone");
  // Changes what a query does when it names no trigger mode. An explicit mode still wins, as the
  // Ignore query after it shows.
  Physics::SetQueriesHitTriggers(true);
  ASSERT_TRUE(Physics::Raycast(kForward, &hit));
  EXPECT_EQ(hit.entity()->name, "zone");
  ASSERT_TRUE(Physics::Raycast(kForward, &hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.entity()->name, "wall");
}

TEST_F(Raycasts, RaysStartingInsideAColliderPassThroughIt) {
  Box("wall", {0, 0, -10});
  // All three contain the ray's origin. The ray must neither report them at distance 0 nor hit
  // their far side from within.
  Collider* shells[] = {Sphere("ball", {0, 0, 0}, 2.0f), Box("box", {0, 0, 0}, {3, 3, 3}),
                        Place<CapsuleCollider>("capsule", {0, 0.5f, 0})};
  // Enabled one at a time below, so each shape has to pass the test alone.
  for (Collider* shell : shells) shell->SetEnabled(false);
  for (Collider* shell : shells) {
    shell->SetEnabled(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, &hit)) << shell->entity().name;
    EXPECT_EQ(hit.entity()->name, "wall") << shell->entity().name;
    shell->SetEnabled(false);
  }
}

TEST_F(Raycasts, RaycastAllListsEachColliderOnceNearestFirst) {
  // Placed out of order, so a list in creation order would fail the checks.
  Box("c", {0, 0, -30});
  Box("a", {0, 0, -10});
  auto* mesh = Place<MeshCollider>("b", {0, 0, -20});  // a closed box of triangles: crossed twice
  // Two parallel triangles at world z = -19 and -21. The ray crosses both, yet the collider may
  // appear once, with its nearer crossing at 19.
  mesh->SetTriangles({{-1, -1, 1}, {1, -1, 1}, {0, 2, 1}, {-1, -1, -1}, {1, -1, -1}, {0, 2, -1}}, {0, 1, 2, 3, 4, 5});
  const std::vector<RaycastHit> hits = Physics::RaycastAll(kForward);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].entity()->name, "a");
  EXPECT_EQ(hits[1].entity()->name, "b");
  EXPECT_NEAR(hits[1].distance, 19.0f, kTolerance);
  EXPECT_EQ(hits[2].entity()->name, "c");
  std::array<RaycastHit, 2> nearest;
  // The buffer holds two of the three hits, and these have to be the nearest two, in order, not
  // just the first ones found.
  ASSERT_EQ(Physics::RaycastNonAlloc(kForward, nearest), 2);
  EXPECT_EQ(nearest[1].entity()->name, "b");
  // Only "a", with its face at 9.5, lies within 15.
  EXPECT_EQ(Physics::RaycastAll(kForward, 15.0f).size(), 1u);
}

TEST_F(Raycasts, DegenerateRaysHitNothing) {
  Sphere("ball", {0, 0, -10});
  // Without a direction there is no line to follow; normalizing it blindly would divide by zero.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast(kForward, 0.0f));
  EXPECT_FALSE(Physics::Raycast(kForward, -1.0f));
  // An infinite origin must be turned down as well, not carried into the intersection maths.
  EXPECT_FALSE(Physics::Raycast({0, 0, Physics::kInfinity}, {0, 0, -1}));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -5}));  // direction need not be unit length
}

TEST_F(Raycasts, SphereRadiusChangesTakeEffectAtOnce) {
  // The centre is 1.5 beside the ray: radius 1 reaches only to x = 0.5 and misses, radius 2
  // reaches past the ray to x = -0.5.
  auto* ball = Sphere("ball", {1.5f, 0, -10}, 1.0f);
  EXPECT_FALSE(Physics::Raycast(kForward));
  ball->SetRadius(2.0f);
  EXPECT_TRUE(Physics::Raycast(kForward));
  // The bounds must grow with the radius as well as the shape.
  EXPECT_NEAR(ball->bounds().extents().x, 2.0f, 1e-4f);
  ball->SetRadius(1.0f);
  EXPECT_FALSE(Physics::Raycast(kForward));
}

TEST_F(Raycasts, ReportsTheAttachedRigidbody) {
  Entity* zombie = CreateEntity("zombie");
  auto* body = zombie->Add<Rigidbody>();
  body->SetIsKinematic(true);
  // The collider sits on a child entity, so the body has to be found by going up the hierarchy.
  auto* head = Place<SphereCollider>("head", {0, 0, -10}, zombie);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kForward, &hit));
  EXPECT_EQ(hit.collider, head);
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_EQ(head->attachedRigidbody(), body);
  // The collider stays and is still hit, but a disabled body no longer counts as attached.
  body->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(kForward, &hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
}

// A hit kept past the destroy of what it hit reads null instead of freed memory.
TEST_F(Raycasts, AHitKeptPastADestroyReadsNull) {
  Entity* zombie = CreateEntity("zombie");
  zombie->Add<Rigidbody>()->SetIsKinematic(true);
  SphereCollider* head = Place<SphereCollider>("head", {0, 0, -10}, zombie);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kForward, &hit));
  // The cast makes this destroy the component alone: its entity stays, and so do the transform and
  // the parent's body.
  Destroy(static_cast<Component*>(head));
  EXPECT_FALSE(hit.collider);
  // Null although the transform still leads to the entity, because hit.entity() depends on the
  // collider.
  EXPECT_EQ(hit.entity(), nullptr);
  ASSERT_TRUE(hit.transform);
  EXPECT_EQ(hit.transform->entity().name, "head");
  ASSERT_TRUE(hit.rigidbody);

  // Takes the child entity with it, so the hit's transform and rigidbody end here together.
  Destroy(zombie);
  EXPECT_FALSE(hit.transform);
  EXPECT_FALSE(hit.rigidbody);
  EXPECT_EQ(hit.collider.Get(), nullptr);
}

TEST_F(Raycasts, BadMeshDataIsReportedAndLeavesTheColliderEmpty) {
  LogCapture log;
  auto* mesh = Place<MeshCollider>("broken", {0, 0, -5});
  // Index 7 is out of range with three vertices. The whole mesh is refused, not just the offending
  // triangle, so nothing is left to hit.
  mesh->SetTriangles({{-1, -1, 0}, {1, -1, 0}, {0, 2, 0}}, {0, 1, 7});
  EXPECT_TRUE(
      log.Contains("MeshCollider on \"broken\": expected indices in threes, each less than the vertex count (3)"));
  EXPECT_FALSE(Physics::Raycast(kForward));
  EXPECT_EQ(mesh->triangleCount(), 0);
  // Three samples in 3 columns make a single row, while a surface needs two.
  mesh->SetHeightfield({0, 0, 0}, 3, {4, 0, 4});
  EXPECT_TRUE(log.Contains(
      "MeshCollider on \"broken\": expected heights to fill at least 2 rows of heightColumns (2 or more) samples"));
}

}  // namespace

namespace {

// A crowded yard of every shape, some triggers, a falling body and a ground
// mesh. Short rays are answered from the grid of bounds and long ones from the
// broadphase trees: wherever a long ray's hits lie within a short ray's reach,
// both must find the same colliders at the same distances.
class RayPaths : public Raycasts {
 protected:
  void BuildYard() {
    Place<MeshCollider>("ground", {0, 0, 0})->SetPlane({200, 0, 200});
    // The seed is fixed, so the yard is the same on each run and a failing ray number can be
    // reproduced.
    platform::Random random(5);
    for (int i = 0; i < 300; ++i) {
      const glm::vec3 at{random.Range(-40.0f, 40.0f), random.Range(0.0f, 3.0f), random.Range(-40.0f, 40.0f)};
      // Spheres, boxes and capsules in turn. The cast on the box gives it a common type with the
      // capsule, which the conditional operator needs.
      Collider* collider = i % 3 == 0   ? static_cast<Collider*>(Sphere("s", at, random.Range(0.2f, 2.0f)))
                           : i % 3 == 1 ? static_cast<Collider*>(Box("b", at, glm::vec3(random.Range(0.3f, 9.0f))))
                                        : Place<CapsuleCollider>("c", at);
      // Every tenth becomes a trigger: 30 of the 300, spread over the three shapes as 10 and 3
      // share no factor.
      if (i % 10 == 0) collider->SetIsTrigger(true);
      movers.push_back(&collider->transform());
    }
    // Not among the movers: this one changes place through the simulation, the others through
    // code.
    Sphere("falling", {1, 20, 1})->entity().Add<Rigidbody>();
  }

  void ExpectRaysAgree(platform::Random& random) {
    // The reach of the short query, and the distance at which the long query's hits are cut off
    // for comparison.
    constexpr float kShort = 20.0f;
    for (int i = 0; i < 200; ++i) {
      const glm::vec3 from{random.Range(-40.0f, 40.0f), random.Range(0.5f, 4.0f), random.Range(-40.0f, 40.0f)};
      const glm::vec3 direction =
          glm::normalize(glm::vec3(random.Range(-1.0f, 1.0f), random.Range(-0.3f, 0.1f), random.Range(-1.0f, 1.0f)));
      // Odd rays include triggers and even ones leave them out, so both filters are compared.
      const auto triggers = i % 2 ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
      std::vector<RaycastHit> near = Physics::RaycastAll(from, direction, kShort, Physics::kAllLayers, triggers);
      std::vector<RaycastHit> far = Physics::RaycastAll(from, direction, 1000.0f, Physics::kAllLayers, triggers);
      // The long query sees past the short one's end, so what lies beyond 20 m is dropped before
      // the lists are compared.
      std::erase_if(far, [](const RaycastHit& hit) { return hit.distance > kShort; });
      // Has to hold before the loop below, which indexes both lists together.
      ASSERT_EQ(near.size(), far.size()) << "ray " << i;
      for (size_t h = 0; h < near.size(); ++h) {
        // Compares position by position, so the order by distance must agree too.
        EXPECT_EQ(near[h].collider, far[h].collider) << "ray " << i;
        EXPECT_NEAR(near[h].distance, far[h].distance, 1e-4f) << "ray " << i;
      }
      RaycastHit nearest;
      // The single-hit query must find something exactly when the list is not empty, and then its
      // nearest entry.
      ASSERT_EQ(Physics::Raycast(from, direction, &nearest, kShort, Physics::kAllLayers, triggers), !far.empty());
      if (!far.empty()) {
        EXPECT_EQ(nearest.collider, far.front().collider) << "ray " << i;
      }
    }
  }

  // Transforms of the random colliders, without the ground and the falling body.
  std::vector<Transform*> movers;
};

TEST_F(RayPaths, ShortAndLongRaysFindTheSameColliders) {
  BuildYard();
  platform::Random random(9);
  // First round on the yard as placed, before any engine step.
  ExpectRaysAgree(random);
  for (size_t i = 0; i < movers.size(); i += 2) {
    const glm::vec3 shift{random.Range(-12.0f, 12.0f), 0, random.Range(-12.0f, 12.0f)};
    // Moves every second collider by up to 12 m along x and z, so that bounds filed under the old
    // place would show up as a difference.
    movers[i]->SetPosition(movers[i]->Position() + shift);
  }
  // Growing changes the bounds without moving the centre. Starting at 1 in steps of 5, this
  // reaches some colliders that were just moved and some that were not.
  for (size_t i = 1; i < movers.size(); i += 5) movers[i]->SetLocalScale(glm::vec3(2.5f));
  // Lets the simulation run over the changes and carry the falling body down before the second
  // comparison.
  Steps(30);
  ExpectRaysAgree(random);
}

}  // namespace
