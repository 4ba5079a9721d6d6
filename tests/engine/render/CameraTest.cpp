/*
 * Checks the camera's conversions between world points, screen points and rays, its fit to narrow
 * screens, the choice of the main camera and the loading of camera fields from scene files. The
 * fixture sets a headless screen size and draws nothing, so expected pixels follow from that size
 * by arithmetic. The scene file test makes its own engine, rooted at a fixtures directory.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"

namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderTypes();
    // A known screen size is what the numbers in the tests rest on: 800 by 600 puts the centre at
    // (400, 300).
    engine_.System<RenderSystem>().SetHeadlessScreenSize({800, 600});
  }
  Camera* AddCamera(const char* name, glm::vec3 position, glm::vec3 euler = {0, 0, 0}) {
    Entity* e = CreateEntity(name);
    e->transform().SetPosition(position);
    e->transform().SetEulerAngles(euler);
    return e->Add<Camera>();
  }
  Engine engine_;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, RayThroughTheScreenCentreRunsAlongTheCameraForward) {
  Camera* camera = AddCamera("camera", {1, 2, 3}, {-20, 35, 0});
  const Ray ray = camera->ScreenPointToRay({400, 300});
  ExpectNear(ray.direction, camera->transform().Forward());
  // Rays start on the near plane and not at the camera's position, so the expected origin lies
  // nearClipPlane along the view axis.
  ExpectNear(ray.origin, glm::vec3(1, 2, 3) + camera->transform().Forward() * camera->nearClipPlane);
}

TEST_F(CameraTest, ScreenOriginIsBottomLeft) {
  Camera* camera = AddCamera("camera", {0, 0, 0});
  EXPECT_GT(camera->ScreenPointToRay({400, 599}).direction.y, 0.0f);
  EXPECT_LT(camera->ScreenPointToRay({0, 300}).direction.x, 0.0f);
  const glm::vec3 aboveRight = camera->WorldToScreenPoint({1, 1, -5});
  EXPECT_GT(aboveRight.x, 400.0f);
  EXPECT_GT(aboveRight.y, 300.0f);
  // The z of a screen point is the distance along the view axis in world units, not a 0 to 1 depth
  // value. It turns negative behind the camera.
  EXPECT_FLOAT_EQ(aboveRight.z, 5.0f);
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, 5}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, WorldAndScreenPointsRoundTripInsideAViewportRect) {
  Camera* camera = AddCamera("camera", {-3, 1, 4}, {10, -60, 5});
  camera->rect = {0.5f, 0.25f, 0.5f, 0.5f};
  camera->fieldOfView = 40.0f;
  // The rect holds fractions of the screen: x = 0.5 * 800 = 400, y = 0.25 * 600 = 150, width 400
  // and height 300. Its centre is therefore (600, 300), the pixel used at the end.
  EXPECT_EQ(camera->pixelRect(), glm::ivec4(400, 150, 400, 300));
  const Transform& t = camera->transform();
  for (glm::vec3 local : {glm::vec3(1, 0.5f, -4), glm::vec3(-2, -1, -9), glm::vec3(0.2f, 3, -20)}) {
    // The local points have negative z, which is in front of the camera, and are turned into world
    // space so that the tilted camera surely sees them at depths 4, 9 and 20.
    const glm::vec3 world = t.Position() + t.Rotation() * local;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // The way back needs the depth kept in screen.z, since x and y alone only fix a ray.
    ExpectNear(camera->ScreenToWorldPoint(screen), world);
    const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
    // Measuring from the ray's origin on the near plane gives the same direction as from the eye,
    // because both lie on the line through the point.
    const glm::vec3 toPoint = glm::normalize(world - ray.origin);
    ExpectNear(ray.direction, toPoint);
  }
  // The rect's centre is the view axis.
  ExpectNear(camera->ScreenPointToRay({600, 300}).direction, camera->transform().Forward());
}

TEST_F(CameraTest, FittingTheWidthKeepsTheLandscapeSpanOnANarrowScreen) {
  Camera* camera = AddCamera("camera", {0, 0, 0});
  camera->fieldOfView = 50.0f;
  // Below this aspect the width is held and the vertical angle grows. At 720 by 1280 the aspect is
  // 0.5625, so tan(25°) * 1.778 / 0.5625 = 1.47 is the tangent of the new half angle, about 112
  // degrees in all.
  camera->fitWidthBelowAspect = 16.0f / 9.0f;
  // Wider than the fitting aspect: the vertical view holds.
  engine_.System<RenderSystem>().SetHeadlessScreenSize({1920, 1080});
  EXPECT_FLOAT_EQ(camera->VerticalFieldOfView(), 50.0f);
  const float landscapeEdge = camera->ScreenPointToRay({1920, 540}).direction.x;
  // In portrait the right edge still shows what it showed in landscape, with the
  // rays and the drawn projection agreeing on it.
  engine_.System<RenderSystem>().SetHeadlessScreenSize({720, 1280});
  EXPECT_GT(camera->VerticalFieldOfView(), 50.0f);
  EXPECT_NEAR(camera->ScreenPointToRay({720, 640}).direction.x, landscapeEdge, 1e-3f);
  // The camera is at the origin, so a direction scaled by 5 is itself a world point on the
  // screen's right edge.
  const glm::vec3 edge = camera->ScreenPointToRay({720, 640}).direction * 5.0f;
  EXPECT_NEAR(camera->WorldToScreenPoint(edge).x, 720.0f, 0.5f);
}

TEST_F(CameraTest, MainIsTheEnabledMainCameraTaggedOneElseTheFirst) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = AddCamera("first", {0, 0, 0});
  Camera* tagged = AddCamera("tagged", {0, 0, 0});
  EXPECT_EQ(Camera::main(), first);
  tagged->entity().tag = "MainCamera";
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  // The tagged camera is disabled and the first one's entity is inactive, so neither qualifies and
  // main() falls back to null.
  first->entity().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraFileTest, SceneFilesSetClearFlagsAndCullingLayersByName) {
  RegisterRenderTypes();
  // The engine's content root is the fixtures directory, and the scene names and paths below are
  // resolved from there.
  Engine engine(Engine::Options{std::filesystem::path(DR_SOURCE_DIR) / "tests/engine/render/fixtures"});
  ASSERT_TRUE(SceneManager::LoadScene("cameras"));
  Camera* weapon = FindEntity("Weapon Camera")->Get<Camera>();
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->clearFlags, CameraClear::DepthOnly);
  EXPECT_TRUE(weapon->cullingMask.Includes(5));
  EXPECT_TRUE(weapon->cullingMask.Includes(1));
  EXPECT_FALSE(weapon->cullingMask.Includes(0));
  EXPECT_FLOAT_EQ(weapon->depth, 1.0f);
  EXPECT_EQ(FindEntity("Main Camera")->Get<Camera>()->cullingMask.bits, 0xffffffffu);
  EXPECT_EQ(Camera::main(), FindEntity("Main Camera")->Get<Camera>());

  const auto problems = ValidateSceneFile("scenes/bad_camera.json");
  ASSERT_EQ(problems.size(), 1u);
  // The message has to lead to the faulty entry of the list by its path and quote the layer name
  // that was not found.
  EXPECT_NE(problems[0].find("cullingMask/1"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("Nowhere"), std::string::npos) << problems[0];
}

}  // namespace
