/*
 * Drives LookSteering in a closed loop against a simulated camera whose sensitivity it is not
 * told. In each frame Step gets the eye, the current view direction and the target, and the look
 * delta it returns is applied to the camera, whose new direction feeds the next call. The tests
 * check that the aim settles on still targets and stays on a moving one.
 */
#include "app/LookSteering.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

// A camera that turns by a fixed, unknown number of degrees per unit of look delta.
struct SimulatedCamera {
  glm::vec2 degreesPerUnit;
  float yaw = 0.0f, pitch = 0.0f;
  // Zero angles look along -Z. Pitch is applied first and yaw second, so yaw turns about the
  // world's vertical axis at any pitch.
  glm::vec3 Forward() const {
    const glm::quat q =
        glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
    return q * glm::vec3(0, 0, -1);
  }
  void Apply(glm::vec2 delta) {
    yaw += delta.x * degreesPerUnit.x;
    // The limit stops short of straight up and down, where yaw would no longer change the view
    // direction.
    pitch = glm::clamp(pitch + delta.y * degreesPerUnit.y, -89.0f, 89.0f);
  }
};

TEST(LookSteeringTest, FacesTheTargetWhateverTheCameraSensitivityAndSigns) {
  const glm::vec3 eye(0, 10, 0);
  // The gains differ 75-fold in size, from 0.02 to 1.5, and in sign, so a fixed guess of either
  // would turn the wrong way or overshoot. Steering is created anew for each pair, so nothing
  // carries over. The last target lies directly behind the camera.
  for (const glm::vec2 gain : {glm::vec2(-0.1f, 0.1f), glm::vec2(-0.02f, 0.02f), glm::vec2(-1.5f, 1.5f),
                               glm::vec2(0.1f, -0.1f), glm::vec2(-0.3f, -0.05f)}) {
    for (const glm::vec3 target : {glm::vec3(30, 0, -50), glm::vec3(-40, 2, 45), glm::vec3(0, 1.7f, 60)}) {
      SimulatedCamera camera{gain};
      LookSteering steering;
      int frames = 0;
      while (AimErrorDegrees(eye, camera.Forward(), target) > 0.05f && frames < 120) {
        camera.Apply(steering.Step(eye, camera.Forward(), target));
        ++frames;
      }
      EXPECT_LT(frames, 120) << "gain " << gain.x << "," << gain.y << " target " << target.x << "," << target.z;
    }
  }
}

TEST(LookSteeringTest, FollowsAWalkingTarget) {
  SimulatedCamera camera{{-0.07f, 0.07f}};
  LookSteering steering;
  const glm::vec3 eye(0, 8, 0);
  glm::vec3 target(20, 1.7f, -60);
  float worst = 0.0f;
  for (int frame = 0; frame < 300; ++frame) {
    target += glm::vec3(-1.5f / 60.0f, 0, 0);  // a zombie crossing at walking pace
    camera.Apply(steering.Step(eye, camera.Forward(), target));
    // The first 61 frames are left out to give the steering time to find the target. The error is
    // taken after the turn, against the position the step was given.
    if (frame > 60) worst = std::max(worst, AimErrorDegrees(eye, camera.Forward(), target));
  }
  EXPECT_LT(worst, 0.1f);  // well inside a head's 0.2 degrees at 60 m
}

}  // namespace
