/*
 * Checks the two components that instantiate prefabs and then apply the lighting snapshots
 * involved. InstantiateLightmapPrefab applies its copies one after another, so the last one
 * replaces the lighting before it, while PrefabInstantiate applies a whole list together. The
 * tests tell the two apart by the number of lights left on and by the ambient colour, for which
 * each template has its own grey.
 */
#include "SceneUtilFixture.h"
#include "game/sceneutil/InstantiateLightmapPrefab.h"
#include "game/sceneutil/PrefabInstantiate.h"
#include "kits/lighting/LightingSnapshot.h"

namespace {

class LightmapActivators : public SceneUtilTest {
 protected:
  // The scene starts with a light and settings of its own, so a test can see a snapshot switch the
  // sun off and overwrite the ambient colour.
  LightmapActivators() {
    sun = CreateEntity("Sun")->Add<Light>();
    settings = CreateEntity("Settings")->Add<RenderSettings>();
  }
  // A template carrying a snapshot: one point light and its own ambient grey.
  std::shared_ptr<Prefab> Lit(const std::string& name, float grey) {
    return Template("prefabs/" + name + ".json",
                    {{"name", name},
                     {"components",
                      {{{"type", "LightingSnapshot"},
                        {"ambientColor", {grey, grey, grey, 1.0}},
                        {"lights", {{{"lightType", "point"}, {"position", {0, 3, 0}}}}}}}}});
  }
  // Counts lights that are enabled on active entities, so one that is merely present does not
  // count.
  static int EnabledLights() {
    int on = 0;
    for (Light* light : FindObjectsOfType<Light>()) on += light->isActiveAndEnabled();
    return on;
  }

  Light* sun;
  RenderSettings* settings;
};

TEST_F(LightmapActivators, InstantiateLightmapPrefabSpawnsOnItsFirstFrameAndAppliesEachCopysLighting) {
  Entity* e = CreateEntity("Level lighting");
  auto* activator = e->Add<InstantiateLightmapPrefab>();
  EXPECT_EQ(activator->TargetFunction, TargetFunctions::FirstFrame);
  // The list mixes two lit templates with an absent entry and one without a snapshot. Neither odd
  // entry may stop the ones after it: Bare is still created, and both cases are logged.
  activator->Prefabs = {Lit("Farm", 0.2f), nullptr, Template("prefabs/bare.json", {{"name", "Bare"}}),
                        Lit("Barn", 0.4f)};
  // Filling the list creates nothing yet; the work waits for the first frame.
  EXPECT_EQ(FindEntity("Farm"), nullptr);
  Step();
  EXPECT_NE(FindEntity("Farm"), nullptr);
  EXPECT_NE(FindEntity("Bare"), nullptr);
  EXPECT_NE(FindEntity("Barn"), nullptr);
  // Each copy's lighting is applied alone, so the last one's is the scene's.
  EXPECT_FALSE(sun->enabled());
  // The sun is off and Farm's lighting has been replaced, which leaves Barn's point light.
  EXPECT_EQ(EnabledLights(), 1);
  EXPECT_EQ(settings->ambientColor, glm::vec4(0.4f, 0.4f, 0.4f, 1.0f));
  EXPECT_TRUE(Logged("Prefabs/1 is not set"));
  EXPECT_TRUE(Logged("prefabs/bare.json carries no LightingSnapshot"));

  activator->TargetFunction = TargetFunctions::Disabled;
  activator->SetEnabled(false);
  activator->SetEnabled(true);
  // These are the snapshots of Farm and Barn; a second run through the list would make it four.
  EXPECT_EQ(FindObjectsOfType<LightingSnapshot>().size(), 2u);  // the disabling moment never acts
}

TEST_F(LightmapActivators, PrefabInstantiateAppliesItsWholeListWithTheNewCopyLast) {
  Entity* stored = Instantiate(*Lit("Stored", 0.1f));
  Entity* e = CreateEntity("Loader");
  auto* loader = e->Add<PrefabInstantiate>();
  loader->GoToInstantiate = Lit("Tower", 0.3f);
  // The list begins with the stored snapshot, and the component appends the new copy's, so Tower
  // is expected at index 1.
  loader->Loaders = {stored->Get<LightingSnapshot>()};
  Step();
  ASSERT_EQ(loader->Loaders.size(), 2u);
  EXPECT_EQ(&loader->Loaders[1]->entity(), FindEntity("Tower"));
  // One light per snapshot in the list: applied together, Tower's does not put out Stored's. The
  // ambient colour is a single value, so there the last entry wins with 0.3 over 0.1.
  EXPECT_EQ(EnabledLights(), 2);
  EXPECT_EQ(settings->ambientColor, glm::vec4(0.3f, 0.3f, 0.3f, 1.0f));
}

}  // namespace
