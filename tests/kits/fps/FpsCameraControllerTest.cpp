/*
 * Checks how a look request is split between body and camera, how it is scaled, and which
 * controller the shared lookup returns. Look is called directly, without injected input, and its
 * effect is read at once; frames are run only where zoom must settle or a later update might
 * interfere.
 */
#include <cmath>

#include "kits/fps/RangeFixture.h"

namespace {

class CameraControl : public RangeTest {
 protected:
  // The body's heading in degrees, clockwise from -Z seen from above.
  float Heading() const {
    // Facing -Z gives 0 and facing +X gives 90.
    const glm::vec3 f = player->transform().Forward();
    return glm::degrees(std::atan2(f.x, -f.z));
  }
};

TEST_F(CameraControl, YawTurnsTheBodyAndPitchTheCameraWithinItsLimits) {
  camera->Look({30.0f, 10.0f});
  EXPECT_NEAR(Heading(), 30.0f, 1e-3f);
  EXPECT_NEAR(camera->pitch(), 10.0f, 1e-4f);
  EXPECT_NEAR(camera->transform().Forward().y, std::sin(glm::radians(10.0f)), 1e-4f);
  // 500 degrees is far past either limit, so the pitch must stop exactly on it.
  camera->Look({0.0f, 500.0f});
  EXPECT_FLOAT_EQ(camera->pitch(), camera->maxPitch);
  camera->Look({0.0f, -500.0f});
  EXPECT_FLOAT_EQ(camera->pitch(), camera->minPitch);
}

TEST_F(CameraControl, TheClassWideSensitivityAndANarrowViewScaleEveryLook) {
  FpsCameraController::lookSensitivity = 2.0f;
  camera->Look({5.0f, 0.0f});
  EXPECT_NEAR(Heading(), 10.0f, 1e-3f);
  // Back to 1, so that the second half measures the zoom scale alone.
  FpsCameraController::lookSensitivity = 1.0f;
  player->zoomed = true;
  Run(60);
  const float before = Heading();
  camera->Look({10.0f, 0.0f});
  // The scale is the ratio of the tangents of the half angles, 7.5 of 15 and 30 of 60 degrees:
  // about 0.228, so a look of 10 turns roughly 2.3 degrees.
  const float expected = 10.0f * std::tan(glm::radians(7.5f)) / std::tan(glm::radians(30.0f));
  EXPECT_NEAR(Heading() - before, expected, 1e-2f) << "at 15 degrees a look turns as far across the screen";
}

// The body starts at a heading of 90 and must end at 100. The extra frames would show a controller
// that writes back a yaw of its own.
TEST_F(CameraControl, ARotationGivenToTheBodyByOthersIsTurnedFurtherNotUndone) {
  player->transform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
  const float spawn = Heading();
  camera->Look({10.0f, 0.0f});
  Run(5);
  EXPECT_NEAR(Heading(), spawn + 10.0f, 1e-3f);
}

// The lookup many canvases share must agree with a scene search as controllers come and go.
TEST_F(CameraControl, FirstActiveIsTheLiveActiveControllerAScanWouldFind) {
  EXPECT_EQ(FpsCameraController::FirstActive(), camera);
  Entity* spare = CreateEntity("Spare view");
  auto* second = spare->Add<FpsCameraController>();
  EXPECT_EQ(FpsCameraController::FirstActive(), camera) << "the earlier one comes first";
  camera->entity().SetActive(false);
  EXPECT_EQ(FpsCameraController::FirstActive(), second);
  EXPECT_EQ(FpsCameraController::FirstActive(), FindObjectOfType<FpsCameraController>());
  // No frame runs between this and the check, so the lookup must drop a destroyed controller
  // immediately.
  Destroy(spare);
  EXPECT_EQ(FpsCameraController::FirstActive(), nullptr) << "a destroyed one is never returned";
  camera->entity().SetActive(true);
  EXPECT_EQ(FpsCameraController::FirstActive(), camera);
}

}  // namespace
