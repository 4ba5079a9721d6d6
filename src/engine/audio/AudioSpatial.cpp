/*
 * Works out how loud a source is and from which direction it is heard, given the listener's pose.
 * Gain and direction both clamp the blend to 0..1 and move from the 2D result towards the 3D one
 * by that share.
 */
#include "engine/audio/AudioSpatial.h"

#include <algorithm>

namespace {
constexpr float kNearlyZero = 1e-4f;
const glm::vec3 kAhead(0.0f, 0.0f, -1.0f);
}  // namespace

float DistanceAttenuation(float distance, float minDistance, float maxDistance) {
  // The floor avoids dividing by zero, and `far` is kept at or above `near` because std::clamp
  // needs ordered bounds. With 2 and 10, distance 4 gives 0.5 and distance 50 gives 0.2.
  const float near = std::max(minDistance, kNearlyZero);
  const float far = std::max(maxDistance, near);
  return near / std::clamp(distance, near, far);
}

float SpatialGain(const ListenerPose& listener, const glm::vec3& sourcePosition, float spatialBlend, float minDistance,
                  float maxDistance) {
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  if (blend <= 0.0f) return 1.0f;
  const float attenuation =
      DistanceAttenuation(glm::length(sourcePosition - listener.position), minDistance, maxDistance);
  // Attenuation 0.2 at blend 0.5 gives 1 - 0.8 * 0.5 = 0.6.
  return 1.0f + (attenuation - 1.0f) * blend;
}

glm::vec3 SpatialDirection(const ListenerPose& listener, const glm::vec3& sourcePosition, float spatialBlend) {
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  const glm::vec3 relative = glm::inverse(listener.rotation) * (sourcePosition - listener.position);
  const float distance = glm::length(relative);
  if (blend <= 0.0f || distance < kNearlyZero) return glm::vec3(0.0f);
  const glm::vec3 leaning = kAhead + (relative / distance - kAhead) * blend;
  const float length = glm::length(leaning);
  // A source straight behind at blend 0.5 cancels out to zero, which has no direction and plays
  // centred.
  return length < kNearlyZero ? glm::vec3(0.0f) : leaning / length;
}
