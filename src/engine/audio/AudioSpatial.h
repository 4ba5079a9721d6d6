#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Where the sound is heard from: the active AudioListener's world placement.
struct ListenerPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Gain of a 3D sound at `distance`: full inside minDistance, then falling as
// minDistance / distance, held from maxDistance on (OpenAL's inverse clamped model).
float DistanceAttenuation(float distance, float minDistance, float maxDistance);

// The gain factor for a sound at `sourcePosition` blended between 2D (spatialBlend
// 0: distance does not matter) and 3D (1: full distance attenuation).
float SpatialGain(const ListenerPose& listener, const glm::vec3& sourcePosition, float spatialBlend, float minDistance,
                  float maxDistance);

// The sound's direction in the listener's frame (unit length), leaning towards
// straight ahead as spatialBlend falls; zero for 2D sounds and sounds at the listener.
glm::vec3 SpatialDirection(const ListenerPose& listener, const glm::vec3& sourcePosition, float spatialBlend);
