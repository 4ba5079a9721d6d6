/*
 * Checks the distance gain and the listener-relative direction against values worked out by hand,
 * without an engine or device. Directions use a listener that is both moved and turned, so maths
 * that skipped either part of the pose would fail.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSpatial.h"
#include "engine/core/Transform.h"

namespace {

TEST(AudioSpatial, DistanceAttenuationIsInverseAndClamped) {
  struct Case {
    float distance, minDistance, maxDistance, gain;
  };
  // Gain is the minimum over the distance, with the distance held within the range: 4 gives 1/4,
  // and 500 is held at 100 for 0.01. A zero minimum acts as 1e-4, and a maximum below the minimum
  // gives 1.
  for (const Case& c : {Case{0.0f, 1.0f, 100.0f, 1.0f}, Case{1.0f, 1.0f, 100.0f, 1.0f}, Case{4.0f, 1.0f, 100.0f, 0.25f},
                        Case{10.0f, 2.0f, 100.0f, 0.2f}, Case{500.0f, 1.0f, 100.0f, 0.01f},
                        Case{5.0f, 0.0f, 100.0f, 1e-4f / 5.0f}, Case{5.0f, 3.0f, 2.0f, 1.0f}}) {
    EXPECT_NEAR(DistanceAttenuation(c.distance, c.minDistance, c.maxDistance), c.gain, 1e-6f)
        << c.distance << " " << c.minDistance << ".." << c.maxDistance;
  }
}

TEST(AudioSpatial, SpatialBlendMixesFlatAndDistanceGain) {
  const ListenerPose listener;
  const glm::vec3 at(0, 0, -4);
  EXPECT_FLOAT_EQ(SpatialGain(listener, at, 0.0f, 1.0f, 100.0f), 1.0f);
  EXPECT_FLOAT_EQ(SpatialGain(listener, at, 1.0f, 1.0f, 100.0f), 0.25f);
  // Halfway between the flat gain 1 and the distance gain 0.25.
  EXPECT_FLOAT_EQ(SpatialGain(listener, at, 0.5f, 1.0f, 100.0f), 0.625f);
}

TEST(AudioSpatial, DirectionIsInTheListenersFrame) {
  ListenerPose turned;
  turned.position = {5, 0, 5};
  turned.rotation = QuatFromEulerDegrees({0, 90, 0});  // yaw left: forward turns to -X
  const glm::vec3 ahead = SpatialDirection(turned, {0, 0, 5}, 1.0f);
  EXPECT_NEAR(ahead.z, -1.0f, 1e-5f);
  const glm::vec3 right = SpatialDirection(turned, {5, 0, 0}, 1.0f);
  EXPECT_NEAR(right.x, 1.0f, 1e-5f);
  // A partial blend leans the direction towards straight ahead but keeps unit length; no blend, or
  // a source on the listener, gives a zero vector.
  const glm::vec3 half = SpatialDirection(turned, {5, 0, 0}, 0.5f);
  EXPECT_NEAR(glm::length(half), 1.0f, 1e-5f);
  EXPECT_GT(half.x, 0.5f);
  EXPECT_LT(half.z, -0.5f);
  EXPECT_EQ(SpatialDirection(turned, {5, 0, 0}, 0.0f), glm::vec3(0.0f));
  EXPECT_EQ(SpatialDirection(turned, turned.position, 1.0f), glm::vec3(0.0f));
}

}  // namespace
