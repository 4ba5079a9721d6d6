/*
 * Keeps the aim as a pitch in degrees plus the body's own rotation, with recoil kick and sway held
 * apart from both. Look, AddKick and LateUpdate each change their part and then call
 * ApplyCameraRotation, which rebuilds the camera's local rotation from the sum. LateUpdate also
 * eases the field of view, which ZoomScale reads back to scale the next look input. Awake takes
 * the starting pitch from the scene's pose and enlists the controller for FirstActive.
 */
#include "kits/fps/FpsCameraController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

float FpsCameraController::lookSensitivity = 1.0f;

namespace {
// Every controller that has awoken, in that order; handles of destroyed ones read null.
std::vector<Ref<FpsCameraController>>& Awakened() {
  static std::vector<Ref<FpsCameraController>> controllers;
  return controllers;
}

// The eased fraction of the way covered in `seconds` at `rate` per second.
float Ease(float rate, float seconds) { return 1.0f - std::exp(-rate * seconds); }
}  // namespace

void FpsCameraController::Reflect(TypeBuilder<FpsCameraController>& t) {
  t.Field("body", &FpsCameraController::body)
      .Field("minPitch", &FpsCameraController::minPitch, {-90, 90})
      .Field("maxPitch", &FpsCameraController::maxPitch, {-90, 90})
      .Field("normalFieldOfView", &FpsCameraController::normalFieldOfView, {1, 179})
      .Field("zoomSpeed", &FpsCameraController::zoomSpeed, {0, 1000})
      .Field("kickRecovery", &FpsCameraController::kickRecovery, {0, 1000})
      .Field("swayDegrees", &FpsCameraController::swayDegrees, {0, 10});
}

void FpsCameraController::Awake() {
  // With no parent either, `body` stays null and Look changes the pitch alone.
  if (!body && entity().parent()) body = &entity().parent()->transform();
  const glm::vec3 forward = transform().LocalRotation() * glm::vec3(0, 0, -1);
  // The height of the forward vector gives the pitch: y = 0.5 is 30 degrees up. The inner clamp
  // keeps a rounding error just past 1 from turning asin into NaN.
  pitch_ = std::clamp(glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f))), minPitch, maxPitch);
  auto& controllers = Awakened();
  // Dead handles are dropped here, so the list does not grow as controllers come and go.
  std::erase_if(controllers, [](const Ref<FpsCameraController>& c) { return !c; });
  controllers.emplace_back(this);
}

FpsCameraController* FpsCameraController::FirstActive() {
  for (const Ref<FpsCameraController>& controller : Awakened()) {
    if (FpsCameraController* live = controller.Get();
        live && !live->entity().destroyQueued() && live->entity().activeInHierarchy()) {
      return live;
    }
  }
  return nullptr;
}

Camera* FpsCameraController::camera() const { return Get<Camera>(); }

// tan(fov/2) relative to the normal view: how much of the screen a degree covers.
float FpsCameraController::ZoomScale() const {
  const Camera* cam = camera();
  if (!cam || normalFieldOfView <= 0.0f) return 1.0f;
  // With a normal view of 60 and a current one of 30, tan(15)/tan(30) is about 0.46, so the same
  // input turns a little under half as far.
  return std::tan(glm::radians(cam->fieldOfView) * 0.5f) / std::tan(glm::radians(normalFieldOfView) * 0.5f);
}

void FpsCameraController::Look(glm::vec2 degrees) {
  const glm::vec2 turn = degrees * lookSensitivity * ZoomScale();
  if (Transform* yawed = body.Get(); yawed && turn.x != 0.0f) {
    // Multiplying from the left turns the body about its parent's up axis and keeps the rotation
    // it had. The sign flips because a positive angle about +Y turns left, while positive x means
    // right.
    yawed->SetLocalRotation(glm::angleAxis(glm::radians(-turn.x), glm::vec3(0, 1, 0)) * yawed->LocalRotation());
  }
  pitch_ = std::clamp(pitch_ + turn.y, minPitch, maxPitch);
  ApplyCameraRotation();
}

void FpsCameraController::AddKick(float degrees) {
  kick_ += degrees;
  ApplyCameraRotation();
}

void FpsCameraController::LateUpdate() {
  const float dt = Time::deltaTime();
  // Exponential easing makes the decay independent of the frame rate. At a rate of 6 and 1/60 s,
  // about 9.5% of the kick goes in a frame.
  kick_ -= kick_ * Ease(kickRecovery, dt);
  // Two slow, unrelated waves: a drift that never quite repeats.
  const float t = Time::time();
  const float amount = swayAmount_ * swayDegrees;
  sway_ = amount * glm::vec2(std::sin(t * 0.9f) + 0.4f * std::sin(t * 2.3f + 1.0f),
                             0.7f * std::sin(t * 1.3f + 2.0f) + 0.3f * std::sin(t * 3.1f));
  ApplyCameraRotation();
  if (Camera* cam = camera()) {
    const float target = targetFieldOfView();
    cam->fieldOfView += (target - cam->fieldOfView) * Ease(zoomSpeed, Time::unscaledDeltaTime());
    // The easing alone only approaches the target, so the last hundredth of a degree is closed in
    // one step.
    if (std::abs(target - cam->fieldOfView) < 0.01f) cam->fieldOfView = target;
  }
}

void FpsCameraController::ApplyCameraRotation() {
  // The limit applies to the sum, not to `pitch_`: an aim of 80 with a kick of 15 shows as 89, and
  // the aim is still 80 once the kick has gone.
  const float up = std::clamp(pitch_ + kick_ + sway_.y, -89.0f, 89.0f);
  transform().SetLocalRotation(glm::angleAxis(glm::radians(-sway_.x), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(up), glm::vec3(1, 0, 0)));
}
