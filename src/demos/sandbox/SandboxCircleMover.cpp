/*
 * Keeps an angle in degrees that Start sets and Update advances, and has Place turn it into a
 * position and a facing.
 */
#include "demos/sandbox/SandboxCircleMover.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"

void SandboxCircleMover::Reflect(TypeBuilder<SandboxCircleMover>& t) {
  t.Field("center", &SandboxCircleMover::center)
      .Field("radius", &SandboxCircleMover::radius)
      .Field("speed", &SandboxCircleMover::speed)
      .Field("startAngle", &SandboxCircleMover::startAngle);
}

void SandboxCircleMover::Start() {
  angle_ = startAngle;
  Place();
}

void SandboxCircleMover::Update() {
  if (radius <= 0.0f) return;
  // Distance over radius is an angle in radians: 1.5 m/s at radius 5 gives 0.3 a second, about
  // 17.2 degrees. The test above prevents a division by zero.
  angle_ = std::fmod(angle_ + glm::degrees(speed * Time::deltaTime() / radius), 360.0f);
  Place();
}

glm::vec3 SandboxCircleMover::PointAt(float degrees) const {
  const float a = glm::radians(degrees);
  return center + radius * glm::vec3(std::cos(a), 0.0f, std::sin(a));
}

void SandboxCircleMover::Place() {
  const glm::vec3 here = PointAt(angle_);
  // Looks at the point one degree further on.
  const glm::vec3 ahead = PointAt(angle_ + (speed >= 0.0f ? 1.0f : -1.0f));
  transform().SetPosition(here);
  transform().LookAt(ahead);
}
