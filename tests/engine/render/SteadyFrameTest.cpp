/*
 * Checks that redrawing an unchanged scene allocates nothing. The scene mixes two cameras, lights,
 * solid, transparent and overlaid boxes, particles and two UI lists. Warm-up frames come first,
 * then a few identical frames are drawn under an allocation counter.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Entity.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/UiDraw.h"
#include "support/AllocationCounter.h"

namespace {

using SteadyFrameTest = OffscreenRenderTest;

TEST_F(SteadyFrameTest, DrawingASteadySceneAllocatesNothing) {
  if (!AllocationCounter::available()) GTEST_SKIP() << "allocations are counted in the normal build";
  AddCamera("world", {0, 2, 10}, {0.2f, 0.3f, 0.5f, 1});
  AddCamera("weapon", {0, 2, 10}, {0, 0, 0, 1}, 1.0f)->clearFlags = CameraClear::DepthOnly;
  CreateEntity("sun")->Add<Light>();
  CreateEntity("lamp")->Add<Light>()->lightType = LightType::Point;
  auto lit = Material::Create(MaterialKind::Lit, {0.8f, 0.7f, 0.6f, 1});
  auto glass = Material::Create(MaterialKind::Lit, {0.5f, 0.8f, 1, 0.5f});
  glass->transparent = true;
  auto overlay = Material::Create(MaterialKind::SeeThrough, {0, 1, 1, 0.8f});
  for (int i = 0; i < 30; ++i) {
    // Boxes stand in five rows of six: i = 8 gives x = 8 % 6 - 3 = -1 and z = -(8 / 6) * 2 = -2.
    // One box in three, from i = 0, is glass.
    MeshRenderer* r = AddBox("box", {i % 6 - 3.0f, 0, -(i / 6) * 2.0f}, {1, 1, 1}, i % 3 ? lit : glass);
    if (i % 5 == 0) r->SetMaterial(1, overlay);
  }
  auto* sparks = CreateEntity("sparks")->Add<ParticleSystem>();
  sparks->looping = true;
  sparks->rateOverTime = 50;
  UiDrawList screen, world;
  screen.AddQuad({0, 0}, {50, 20}, {0, 0}, {1, 1}, {1, 1, 1, 0.5f}, nullptr);
  world.worldSpace = true;
  world.AddQuad({-1, -1}, {1, 1}, {0, 0}, {1, 1}, {1, 0, 0, 1}, nullptr);
  auto frame = [&] {
    renderSystem().SubmitUi(&screen);
    renderSystem().SubmitUi(&world);
    renderSystem().Render();
    renderSystem().EndFrame();
  };
  for (int i = 0; i < 5; ++i) {
    engine_->Step(1.0f / 60.0f, false);  // particles move
    frame();                             // uploads, shader builds, scratch growth
  }

  int64_t allocations = -1;
  {
    AllocationCounter counter;
    // No engine step here, so only drawing is counted; the result is read before the checks below
    // can allocate.
    for (int i = 0; i < 3; ++i) frame();
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0);
  // A frame that drew nothing could also allocate nothing, so real draw calls are required.
  EXPECT_GT(renderSystem().stats().drawCalls, 6);
}

}  // namespace
