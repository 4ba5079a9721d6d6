#include "app/LookSteering.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kLargestDelta = 400.0f;  // a flick of the mouse in one frame
constexpr float kDamping = 0.6f;         // the share of the remaining turn asked for each frame
constexpr float kSmallestDeltaToLearn = 0.5f;
constexpr float kSmallestGain = 1e-4f;

float WrapDegrees(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  return degrees;
}

// One axis: learns the observed turn per unit, within a factor of four of the last
// estimate per frame so one odd frame (a cut, a sway peak) cannot throw it far.
float Learnt(float gain, float turned, float delta) {
  if (std::abs(delta) < kSmallestDeltaToLearn || std::abs(turned) < 1e-3f) return gain;
  const float observed = turned / delta;
  if (std::abs(observed) < kSmallestGain) return gain;
  if ((observed > 0) != (gain > 0)) return observed;
  const float magnitude = std::clamp(std::abs(observed), std::abs(gain) * 0.25f, std::abs(gain) * 4.0f);
  return std::copysign(0.5f * std::abs(gain) + 0.5f * magnitude, gain);
}

}  // namespace

LookSteering::Angles LookSteering::AnglesOf(const glm::vec3& direction) {
  const glm::vec3 d = glm::normalize(direction);
  return {glm::degrees(std::atan2(-d.x, -d.z)), glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f)))};
}

void LookSteering::Learn(const Angles& now) {
  if (!hasLast_) return;
  degreesPerUnit_.x = Learnt(degreesPerUnit_.x, WrapDegrees(now.yaw - last_.yaw), lastDelta_.x);
  degreesPerUnit_.y = Learnt(degreesPerUnit_.y, now.pitch - last_.pitch, lastDelta_.y);
}

glm::vec2 LookSteering::Step(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& target) {
  const Angles now = AnglesOf(forward);
  Learn(now);
  const Angles wanted = AnglesOf(target - eye);
  const glm::vec2 turn{WrapDegrees(wanted.yaw - now.yaw), wanted.pitch - now.pitch};
  glm::vec2 delta = kDamping * turn / degreesPerUnit_;
  delta = glm::clamp(delta, glm::vec2(-kLargestDelta), glm::vec2(kLargestDelta));
  last_ = now;
  lastDelta_ = delta;
  hasLast_ = true;
  return delta;
}

float AimErrorDegrees(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& target) {
  const glm::vec3 to = target - eye;
  if (glm::length(to) < 1e-6f) return 0.0f;
  const float cosine = std::clamp(glm::dot(glm::normalize(forward), glm::normalize(to)), -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}
