/*
 * Loads the gallery scene and checks that it covers the renderer's shapes, material kinds and
 * effects, first by its components and then by rendered pixels. Sample points come from projecting
 * entity positions through the scene's main camera, so they follow the entities if these are
 * moved.
 */
#include <set>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"

namespace {

class GalleryTest : public OffscreenRenderTest {
 protected:
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check
    // loading would go on with no display.
    if (HasFatalFailure()) return;
    LoadGalleryWithoutUi();
    camera_ = Camera::main();
    ASSERT_NE(camera_, nullptr);
  }
  glm::vec2 ScreenOf(const char* entity, glm::vec3 offset = {0, 0, 0}) {
    Entity* e = FindEntity(entity);
    EXPECT_NE(e, nullptr) << entity;
    // The offset is added in world axes and ignores the entity's rotation. A missing entity
    // records a failure and gives (-1, -1), because ASSERT cannot be used in a function that
    // returns a value.
    return e ? glm::vec2(camera_->WorldToScreenPoint(e->transform().Position() + offset)) : glm::vec2(-1);
  }
  Camera* camera_ = nullptr;
};

TEST_F(GalleryTest, ShowsEveryShapeAndMaterialKind) {
  std::set<MeshShape> shapes;
  std::set<MaterialKind> kinds;
  bool transparent = false, textured = false;
  for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
    shapes.insert(r->mesh);
    for (int i = 0; i < r->materialCount(); ++i) {
      kinds.insert(r->material(i)->shader);
      transparent |= r->material(i)->transparent;
      textured |= r->material(i)->texture != nullptr;
    }
  }
  EXPECT_EQ(shapes.size(), 7u) << "box, sphere, capsule, cylinder, cone, plane, terrain";
  EXPECT_EQ(kinds.size(), 3u);
  EXPECT_TRUE(transparent);
  EXPECT_TRUE(textured);
  bool sun = false;
  for (Light* light : FindObjectsOfType<Light>()) sun |= light->lightType == LightType::Directional;
  EXPECT_TRUE(sun);
}

TEST_F(GalleryTest, RendersAFullFrameWithTheUnlitBoxInItsPureColour) {
  RenderFrame();
  std::set<uint32_t> colours;
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    // Packs red, green and blue into one number so the set counts distinct colours: 255, 210, 0
    // becomes 0xFFD200. Alpha is left out.
    colours.insert(pixels_[i] << 16 | pixels_[i + 1] << 8 | pixels_[i + 2]);
  }
  EXPECT_GT(colours.size(), 500u) << "shapes, shading, textures and fog, not a blank frame";
  EXPECT_GT(CountPixelsNotNear(camera_->backgroundColor), kWidth * kHeight / 2);
  EXPECT_THAT(Pixel(ScreenOf("Unlit Box", {0, 0, 0.6f})), NearColor(glm::vec4(1.0f, 210 / 255.0f, 0.0f, 1.0f)));
  EXPECT_GT(renderSystem().stats().drawCalls, 5);
}

TEST_F(GalleryTest, TheWalkerShowsThroughTheWall) {
  RenderFrame();
  const glm::vec4 throughWall = Pixel(ScreenOf("Walker", {0, 0.8f, 0}));
  // This point lies to the side of the wall's centre and serves as the bare wall to compare with.
  // Comparing channels leaves room for lighting and texture to vary.
  const glm::vec4 wall = Pixel(ScreenOf("Wall", {1.2f, 0.8f, 0.15f}));
  // The see-through tint is cyan; the brick wall is orange-brown.
  EXPECT_GT(wall.r, wall.b + 0.2f);
  EXPECT_GT(throughWall.b, wall.b + 0.2f);
  EXPECT_GT(throughWall.b, throughWall.r);
}

}  // namespace
