/*
 * Checks physics components as scene files describe them. One test loads a fixture scene and
 * probes the result with getters, rays and a single engine step; the other hands the validator one
 * component at a time and reads the problem text it gives back. Both work on the fixtures folder
 * beside the tests.
 */
#include <fstream>

#include "PhysicsFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneFile.h"
#include "support/OneComponentScene.h"

namespace {

std::filesystem::path FixtureRoot() { return std::filesystem::path(DR_SOURCE_DIR) / "tests/engine/physics/fixtures"; }

class SceneForm : public ::testing::Test {
 protected:
  // The types are registered here so that a test body can load or validate a scene straight away.
  SceneForm() : engine(Engine::Options{FixtureRoot()}) { RegisterPhysicsTypes(); }
  Engine engine;
};

TEST_F(SceneForm, CollidersAndBodiesLoadFromTheSceneFile) {
  ASSERT_TRUE(SceneManager::LoadScene("arena"));
  Entity* zombie = FindEntity("Zombie");
  ASSERT_NE(zombie, nullptr);
  auto* capsule = zombie->Get<CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->radius(), 0.3f);
  EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
  auto* body = zombie->Get<Rigidbody>();
  EXPECT_TRUE(body->isKinematic());
  // JSON has no literal for infinity, so a scene spells it as the string "Infinity", as the last
  // check below does.
  EXPECT_TRUE(std::isinf(body->drag()));
  EXPECT_FLOAT_EQ(body->mass(), 70.0f);
  EXPECT_EQ(FindEntity("Beam")->Get<CapsuleCollider>()->direction(), CapsuleDirection::X);

  RaycastHit hit;
  // The head's collider reports the zombie's body, though the two names differ: a hit carries the
  // rigidbody that the collider belongs to.
  ASSERT_TRUE(Physics::Raycast({0, 1.95f, 0}, {0, 0, -1}, &hit));
  EXPECT_EQ(hit.entity()->name, "Head");
  EXPECT_NEAR(hit.distance, 9.85f, 5e-3f);
  EXPECT_EQ(hit.rigidbody, body);
  ASSERT_TRUE(Physics::Raycast({0, 0.9f, 0}, {0, 0, -1}, &hit));
  EXPECT_EQ(hit.collider, capsule);
  // 9.7 is 10 minus the capsule's radius of 0.3.
  EXPECT_NEAR(hit.distance, 9.7f, 5e-3f);
  EXPECT_FALSE(Physics::Raycast({3, 0.5f, 5}, {0, 0, -1}, 10.0f));  // the crate's collider starts disabled
  ASSERT_TRUE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.entity()->name, "Ground");
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({2.5f, 10, -3}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.entity()->name, "Beam");

  engine.Step(Time::fixedDeltaTime());
  EXPECT_EQ(engine.System<PhysicsSystem>().triggerPairCount(), 2);  // the zone holds the body and the head
}

// Values no game needs, which would have Bullet allocate or step without end.
TEST_F(SceneForm, OutOfRangeSettingsAreRefusedWithFileAndPath) {
  const OneComponentScene scene("dr-physics-range", FixtureRoot());
  struct Case {
    const char* component;
    const char* refusedAt;
  };
  for (const Case& c : {Case{R"({"type": "BoxCollider", "size": [1, 1e9, 1]})", "/components/0/size/1"},
                        Case{R"({"type": "SphereCollider", "radius": -1})", "/components/0/radius"},
                        Case{R"({"type": "CapsuleCollider", "direction": 7})", "/components/0/direction"},
                        Case{R"({"type": "BoxCollider", "center": [0, 0, 1e7]})", "/components/0/center/2"},
                        Case{R"({"type": "MeshCollider", "heightColumns": 100000})", "/components/0/heightColumns"},
                        Case{R"({"type": "MeshCollider", "heights": [0, "-Infinity"]})", "/components/0/heights/1"},
                        Case{R"({"type": "Rigidbody", "mass": -5})", "/components/0/mass"},
                        Case{R"({"type": "Rigidbody", "drag": -1})", "/components/0/drag"}}) {
    // Exactly one problem per case: a bad value must neither pass nor set off further complaints.
    const auto problems = scene.Validate(c.component);
    ASSERT_EQ(problems.size(), 1u) << c.component;
    // The path runs straight into ": expected ", so it has to match to its last part:
    // "/components/0/size" without the "/1" would fail.
    EXPECT_NE(problems[0].find(std::string("scenes/bad.json: /entities/0") + c.refusedAt + ": expected "),
              std::string::npos)
        << problems[0];
  }
  // Infinite drag and zero mass are legal edges of the ranges, so the checks above must not be
  // tightened to shut them out.
  EXPECT_TRUE(scene.Validate(R"({"type": "Rigidbody", "drag": "Infinity", "mass": 0})").empty());
}

}  // namespace
