/*
 * Checks how one camera's draw queue turns renderers into instanced batches: which share a batch,
 * which are culled and in what order batches draw. Most tests build a small scene, call BuildQueue
 * and read its two lists, where a batch names its run of the instance list by firstInstance and
 * instanceCount. The last test renders real frames offscreen and reads the frame's statistics
 * instead.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Entity.h"
#include "engine/render/RenderTypes.h"

namespace {

// Renderers on a grid in front of a camera at the origin looking down -Z.
std::vector<MeshRenderer*> AddGrid(int count, const std::vector<std::shared_ptr<Material>>& materials) {
  std::vector<MeshRenderer*> added;
  for (int i = 0; i < count; ++i) {
    // Ten columns, ten rows, then a new layer one unit further off. For i = 57 this gives x = 7 -
    // 4.5 = 2.5, y = 5 - 4.5 = 0.5 and z = -20. The integer division i / 100 keeps the first
    // hundred boxes at one depth, and box 100 starts the layer at -21.
    const glm::vec3 at((i % 10) - 4.5f, (i / 10) % 10 - 4.5f, -20.0f - i / 100);
    // Materials are dealt out in turn, so with two of them the even boxes get the first. The list
    // must not be empty, as the modulo would divide by zero.
    added.push_back(AddBox("box", at, {0.5f, 0.5f, 0.5f}, materials[i % materials.size()]));
  }
  return added;
}

class BatchingTest : public ::testing::Test {
 protected:
  // The engine_ member is constructed before SetUp runs. The scene helpers take no engine
  // argument, so the tests depend on this engine being the current one.
  void SetUp() override { RegisterRenderTypes(); }
  Engine engine_;
  RenderSystem& render() { return engine_.System<RenderSystem>(); }
};

TEST_F(BatchingTest, MeshesSharingMaterialAndShapeMakeOneBatch) {
  Camera* camera = AddCamera("camera", {0, 0, 0}, glm::vec4(0));
  AddGrid(60, {Material::Create(MaterialKind::Lit, glm::vec4(1))});
  const DrawQueue& queue = render().BuildQueue(*camera);
  ASSERT_EQ(queue.batches().size(), 1u);
  EXPECT_EQ(queue.batches()[0].instanceCount, 60u);
  EXPECT_EQ(queue.instances().size(), 60u);
}

TEST_F(BatchingTest, BatchesSplitByMaterialAndShapeWhateverTheOrderOfRenderers) {
  Camera* camera = AddCamera("camera", {0, 0, 0}, glm::vec4(0));
  auto red = Material::Create(MaterialKind::Lit, {1, 0, 0, 1});
  auto blue = Material::Create(MaterialKind::Unlit, {0, 0, 1, 1});
  std::vector<MeshRenderer*> boxes = AddGrid(40, {red, blue});
  // Multiples of four are even, so only red boxes become spheres. That leaves 10 red boxes, 10 red
  // spheres and 20 blue boxes.
  for (int i = 0; i < 40; i += 4) {
    boxes[i]->mesh = MeshShape::Sphere;
    boxes[i]->RebuildShape();
  }
  const DrawQueue& queue = render().BuildQueue(*camera);
  // red boxes, red spheres, blue boxes.
  ASSERT_EQ(queue.batches().size(), 3u);
  // Batches may draw in any order; each one's instances are contiguous and together they hold them all.
  std::vector<DrawBatch> byInstance = queue.batches();
  // Sorting a copy by start index lets the loop below compare each start with the total counted so
  // far, whatever order the queue chose for drawing.
  std::sort(byInstance.begin(), byInstance.end(),
            [](const DrawBatch& a, const DrawBatch& b) { return a.firstInstance < b.firstInstance; });
  uint32_t instances = 0;
  for (const DrawBatch& b : byInstance) {
    // With batches of 10, 10 and 20 in that order the starts must be 0, 10 and 20. A gap or an
    // overlap breaks the equality at the next batch.
    EXPECT_EQ(b.firstInstance, instances) << "each batch's instances are contiguous";
    instances += b.instanceCount;
  }
  EXPECT_EQ(instances, 40u);
}

TEST_F(BatchingTest, CullingDropsHiddenLayersAndWhatIsOutOfView) {
  Camera* camera = AddCamera("camera", {0, 0, 0}, glm::vec4(0));
  auto material = Material::Create(MaterialKind::Lit, glm::vec4(1));
  AddBox("ahead", {0, 0, -10}, {1, 1, 1}, material);
  AddBox("behind", {0, 0, 10}, {1, 1, 1}, material);
  AddBox("beyond far plane", {0, 0, -2000}, {1, 1, 1}, material);
  AddBox("on the edge", {11, 0, -10}, {2, 2, 2}, material);  // partly inside the frustum
  AddBox("weapon", {0, 0, -2}, {1, 1, 1}, material)->entity().layer = 8;
  // The box ahead, the one on the edge and the weapon remain. The edge box reaches from x = 10 to
  // 12, and being partly in view is enough to keep it. The weapon counts here because the default
  // mask includes layer 8.
  EXPECT_EQ(render().BuildQueue(*camera).instances().size(), 3u);
  // With only the bit for layer 8 set, the boxes on other layers drop out even when they are in
  // view.
  camera->cullingMask = CullingMask(1u << 8);
  EXPECT_EQ(render().BuildQueue(*camera).instances().size(), 1u);
}

TEST_F(BatchingTest, WhatIsNarrowerThanAPixelIsLeftOutUntilTheLensBringsItCloser) {
  Camera* camera = AddCamera("camera", {0, 0, 0}, glm::vec4(0));  // 60 degrees over 720 rows
  auto material = Material::Create(MaterialKind::Lit, glm::vec4(1));
  AddBox("pebble far off", {0, 0, -100}, {0.05f, 0.05f, 0.05f}, material);  // about half a pixel
  AddBox("pebble close by", {0, 0, -20}, {0.05f, 0.05f, 0.05f}, material);   // about three pixels
  EXPECT_EQ(render().BuildQueue(*camera).instances().size(), 1u);
  // At 5 degrees one unit at distance 100 covers about 720 / (2 * tan(2.5°) * 100) = 82 pixels.
  // The far pebble's diagonal of about 0.087 then spans some seven pixels, so it passes, and the
  // near one still does.
  camera->fieldOfView = 5.0f;  // a scope's zoom
  EXPECT_EQ(render().BuildQueue(*camera).instances().size(), 2u);
}

TEST_F(BatchingTest, TransparentSurfacesDrawFarToNearAfterOpaqueOnes) {
  Camera* camera = AddCamera("camera", {0, 0, 0}, glm::vec4(0));
  auto glass = Material::Create(MaterialKind::Lit, {1, 1, 1, 0.5f});
  glass->transparent = true;
  auto overlay = Material::Create(MaterialKind::SeeThrough, {0, 1, 1, 1});
  auto solid = Material::Create(MaterialKind::Lit, glm::vec4(1));
  AddBox("near glass", {0, 0, -5}, {1, 1, 1}, glass);
  AddBox("far glass", {0, 0, -15}, {1, 1, 1}, glass);
  auto* character = AddBox("character", {1, 0, -10}, {1, 1, 1}, solid);
  // A second material slot adds a batch for the same mesh, which is why four boxes give five
  // batches.
  character->SetMaterial(1, overlay);
  // This is a separate material object with the same colour. Batches go by material identity, so
  // the middle box cannot join the other glass, and far-to-near order forces that glass into two
  // batches around it.
  auto otherGlass = Material::Create(MaterialKind::Lit, glass->color);
  otherGlass->transparent = true;
  AddBox("middle glass", {0, 0, -10}, {1, 1, 1}, otherGlass);
  const DrawQueue& queue = render().BuildQueue(*camera);
  const auto& batches = queue.batches();
  ASSERT_EQ(batches.size(), 5u);
  EXPECT_EQ(batches[0].stage, DrawStage::Opaque);
  // Far to near, even though that splits the glass material's instances in two.
  for (int i : {1, 2, 3}) EXPECT_EQ(batches[i].stage, DrawStage::Transparent);
  const float depths[] = {-15.0f, -10.0f, -5.0f};
  // The last column of the model matrix is the translation, so its z is the box's depth. Batch 0
  // is the opaque one, hence the i + 1.
  for (int i : {0, 1, 2}) EXPECT_FLOAT_EQ(queue.instances()[batches[i + 1].firstInstance].model[3].z, depths[i]);
  EXPECT_EQ(batches[1].material, batches[3].material);
  EXPECT_EQ(batches[4].stage, DrawStage::SeeThrough) << "the extra material draws the mesh again";
}

TEST_F(BatchingTest, OpaqueBatchesDrawNearestFirstAndADomeRoundTheCameraLast) {
  Camera* camera = AddCamera("camera", {0, 0, 0}, glm::vec4(0));
  auto sky = Material::Create(MaterialKind::Unlit, glm::vec4(1));
  auto far = Material::Create(MaterialKind::Lit, glm::vec4(1));
  auto near = Material::Create(MaterialKind::Lit, glm::vec4(1));
  auto fence = Material::Create(MaterialKind::Lit, glm::vec4(1));
  // The dome's centre is at the camera, at distance zero, so sorting by centre distance alone
  // would draw it first. It has to come last so that nearer surfaces can already hide most of it.
  AddBox("dome", {0, 0, 0}, {800, 800, 800}, sky);  // made first, so its material sorts first by id
  AddBox("far barn", {0, 0, -50}, {1, 1, 1}, far);
  AddBox("far post", {2, 0, -60}, {1, 1, 1}, fence);
  // The posts share a material and therefore a batch. The near one at depth 8 pulls the far one at
  // 60 ahead of the barn at 50.
  AddBox("near post", {-2, 0, -8}, {1, 1, 1}, fence);
  AddBox("near crate", {0, 0, -5}, {1, 1, 1}, near);
  const auto& batches = render().BuildQueue(*camera).batches();
  ASSERT_EQ(batches.size(), 4u) << "ordering keeps a material's instances in one batch";
  const std::shared_ptr<Material> expected[] = {near, fence, far, sky};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(batches[i].material, expected[i].get()) << "batch " << i;
  EXPECT_EQ(batches[1].instanceCount, 2u) << "a batch draws as early as its nearest instance";
}

using BatchedDrawingTest = OffscreenRenderTest;

TEST_F(BatchedDrawingTest, OneDrawCallForManyMeshesOfOneMaterial) {
  AddCamera("camera", {0, 0, 0}, glm::vec4(0, 0, 0, 1));
  AddGrid(100, {Material::Create(MaterialKind::Lit, glm::vec4(1))});
  RenderFrame();
  EXPECT_EQ(renderSystem().stats().drawCalls, 1);
  // A box has six faces of two triangles each, and instancing must still count every copy.
  EXPECT_EQ(renderSystem().stats().triangles, 100 * 12);
  EXPECT_GT(CountPixelsNotNear({0, 0, 0, 1}), 100) << "the boxes are drawn";

  auto second = Material::Create(MaterialKind::Unlit, glm::vec4(1));
  AddGrid(10, {second});
  RenderFrame();
  // The count is for one frame. A running total over both frames would be at least 3.
  EXPECT_EQ(renderSystem().stats().drawCalls, 2);
}

}  // namespace
