/*
 * Checks how a LightingSnapshot moves lighting between itself and the scene: Apply and ApplyAll
 * write its stored lights and environment out, while Capture reads the scene's lighting back in.
 * The fixture builds a small scene with one light and one RenderSettings inside an Engine, and the
 * tests add snapshots at chosen positions. Tests that count enabled lights step the engine once
 * first, so the count is taken after a frame has run.
 */
#include "kits/lighting/LightingSnapshot.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace {

class LightingSnapshotTest : public ::testing::Test {
 protected:
  LightingSnapshotTest() {
    // Members are constructed before this body runs, so the Engine already exists when the first
    // entity is created.
    Entity* sunEntity = CreateEntity("Sun");
    sunEntity->transform().SetEulerAngles({-30.0f, 0.0f, 0.0f});
    sun = sunEntity->Add<Light>();
    settings = CreateEntity("Settings")->Add<RenderSettings>();
    settings->ambientColor = {0.1f, 0.1f, 0.1f, 1.0f};
  }
  // A template's snapshot: a red point light 2 units above it and linear fog.
  LightingSnapshot* Snapshot(const std::string& name, glm::vec3 at, glm::vec4 ambient) {
    Entity* e = CreateEntity(name);
    e->transform().SetPosition(at);
    auto* snapshot = e->Add<LightingSnapshot>();
    snapshot->ambientColor = ambient;
    snapshot->fogMode = FogMode::Linear;
    snapshot->lights.push_back({LightType::Point, {1, 0, 0, 1}, 2.0f, 15.0f, {0, 2, 0}, {1, 0, 0, 0}});
    return snapshot;
  }
  static std::vector<Light*> EnabledLights() {
    std::vector<Light*> on;
    for (Light* light : FindObjectsOfType<Light>()) {
      if (light->isActiveAndEnabled()) on.push_back(light);
    }
    return on;
  }

  Engine engine;
  Light* sun;
  RenderSettings* settings;
};

TEST_F(LightingSnapshotTest, ApplyingMakesTheSnapshotTheScenesLightingAndReplacesItsOwnEarlierLights) {
  LightingSnapshot* dusk = Snapshot("Dusk", {10, 0, 0}, {0.6f, 0.3f, 0.2f, 1});
  dusk->Apply();
  // The second Apply has to replace the light made by the first; otherwise two point lights would
  // be enabled below.
  dusk->Apply();
  engine.Step(0.02f, false);
  const std::vector<Light*> on = EnabledLights();
  ASSERT_EQ(on.size(), 1u);
  EXPECT_FALSE(sun->enabled());
  EXPECT_EQ(on[0]->lightType, LightType::Point);
  EXPECT_EQ(on[0]->range, 15.0f);
  // The stored light position is an offset from the snapshot: (10, 0, 0) plus (0, 2, 0) gives (10,
  // 2, 0).
  EXPECT_EQ(on[0]->transform().Position(), glm::vec3(10, 2, 0));
  EXPECT_EQ(settings->ambientColor, glm::vec4(0.6f, 0.3f, 0.2f, 1));
  EXPECT_EQ(settings->fogMode, FogMode::Linear);
}

TEST_F(LightingSnapshotTest, SnapshotsAppliedTogetherKeepEachOthersLightsAndTheLastSetsTheEnvironment) {
  // With no RenderSettings left in the scene, applying has to create one, and two snapshots must
  // still end up sharing it.
  Destroy(settings);
  LightingSnapshot* first = Snapshot("First", {0, 0, 0}, {0.2f, 0.2f, 0.2f, 1});
  LightingSnapshot* second = Snapshot("Second", {5, 0, 0}, {0.4f, 0.4f, 0.4f, 1});
  // Applied alone here and again in the group, so its earlier light must be replaced: two lights
  // are expected, not three.
  first->Apply();
  // A null entry is skipped without stopping the snapshots after it.
  LightingSnapshot* both[] = {first, nullptr, second};
  LightingSnapshot::ApplyAll(both);
  engine.Step(0.02f, false);
  EXPECT_EQ(EnabledLights().size(), 2u);
  std::vector<RenderSettings*> made = FindObjectsOfType<RenderSettings>();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->ambientColor, glm::vec4(0.4f, 0.4f, 0.4f, 1));
}

TEST_F(LightingSnapshotTest, CaptureStoresTheScenesLightingRelativeToTheSnapshotButNotAppliedLights) {
  LightingSnapshot* applied = Snapshot("Applied", {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
  // With both flags off, Apply adds its red light but leaves the sun enabled and the ambient
  // colour alone, so Capture has an applied light to tell apart from the scene's own.
  applied->replaceSceneLights = false;
  applied->applyEnvironment = false;
  applied->Apply();
  Entity* holder = CreateEntity("Holder");
  holder->transform().SetPosition({0, 10, 0});
  auto* captured = holder->Add<LightingSnapshot>();
  captured->Capture();
  ASSERT_EQ(captured->lights.size(), 1u);
  EXPECT_EQ(captured->lights[0].lightType, LightType::Directional);
  // The sun stays at the origin and the holder is at height 10, so the stored offset is 0 - 10 =
  // -10.
  EXPECT_EQ(captured->lights[0].position, glm::vec3(0, -10, 0));
  // For unit quaternions a dot product near 1 means the same orientation, which allows for
  // rounding.
  EXPECT_NEAR(glm::dot(captured->lights[0].rotation, sun->transform().Rotation()), 1.0f, 1e-5f);
  EXPECT_EQ(captured->ambientColor, settings->ambientColor);
}

}  // namespace
