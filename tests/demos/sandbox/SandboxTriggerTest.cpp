/*
 * Loads the sandbox scene and follows one character on and off a trigger pad, checking the lamp's
 * counters against what the lamp displays. The fixture lets the scene run briefly before each
 * test, so a test begins with the entry already counted. One test leaves the pad by warping, the
 * other by a head hit, and each runs the scene again before reading the results.
 */
#include "demos/sandbox/SandboxFixture.h"
#include "demos/sandbox/SandboxTriggerLamp.h"
#include "demos/sandbox/SandboxWounds.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace {

class SandboxTriggerTest : public SandboxTest {
 protected:
  void SetUp() override {
    LoadSandbox();
    Run(2);
    lamp = FindObjectOfType<SandboxTriggerLamp>();
    ASSERT_NE(lamp, nullptr);
    standing = FindEntity("Zombie 6");
  }

  // Material and light must agree, so a half-switched lamp satisfies neither this check nor
  // LampShowsDark.
  bool LampShowsLit() const { return lamp->lamp->material(0) == lamp->litMaterial && lamp->light->enabled(); }
  bool LampShowsDark() const { return lamp->lamp->material(0) == lamp->unlitMaterial && !lamp->light->enabled(); }

  SandboxTriggerLamp* lamp = nullptr;
  Entity* standing = nullptr;
};

TEST_F(SandboxTriggerTest, TheCharacterStandingOnThePadLightsTheLampUntilItLeaves) {
  EXPECT_EQ(lamp->entered(), 1);
  EXPECT_EQ(lamp->inside(), 1);
  EXPECT_TRUE(LampShowsLit());

  ASSERT_TRUE(standing->Get<NavMeshAgent>()->Warp({2.0f, 0.0f, 3.0f}));
  Run(3);
  EXPECT_EQ(lamp->exited(), 1);
  EXPECT_TRUE(LampShowsDark());

  ASSERT_TRUE(standing->Get<NavMeshAgent>()->Warp({6.0f, 0.0f, 0.5f}));
  Run(3);
  // The counters are running totals, so coming back gives 2.
  EXPECT_EQ(lamp->entered(), 2);
  EXPECT_TRUE(LampShowsLit());
}

// Only bodies count (a head and a body are one character), and a character that
// goes down on the pad leaves it: its colliders leave the physics world.
TEST_F(SandboxTriggerTest, ACharacterShotDownOnThePadPutsTheLampOut) {
  standing->Get<SandboxWounds>()->TakeHit(*standing->FindChild("Head"));
  Run(2);
  EXPECT_EQ(lamp->entered(), 1);
  EXPECT_EQ(lamp->exited(), 1);
  EXPECT_TRUE(LampShowsDark());
}

}  // namespace
