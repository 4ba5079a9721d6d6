#pragma once

#include <glm/glm.hpp>

// Turns a first-person camera toward a point through look deltas, as a hand on a mouse
// does: it watches how far the camera turned for the delta it gave last frame and
// learns from that how many degrees one unit of delta turns it (and in which direction),
// so it needs to know neither the look sensitivity nor the camera's sign conventions.
class LookSteering {
 public:
  // Yaw about world up (degrees, counter-clockwise seen from above, 0 along -Z) and
  // pitch (degrees, up positive) of a direction.
  struct Angles {
    float yaw = 0.0f;
    float pitch = 0.0f;
  };
  static Angles AnglesOf(const glm::vec3& direction);

  // The delta to inject this frame for a camera looking along `forward` to face `target`
  // from `eye`.
  glm::vec2 Step(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& target);
  // Forgets the last delta (the camera was moved by something else meanwhile).
  void Reset() { hasLast_ = false; }
  // Degrees of turn per unit of delta, as learnt so far (x: yaw, y: pitch).
  glm::vec2 degreesPerUnit() const { return degreesPerUnit_; }

 private:
  void Learn(const Angles& now);

  glm::vec2 degreesPerUnit_{-0.1f, 0.1f};  // a first guess: right turns clockwise, up looks up
  glm::vec2 lastDelta_{0.0f};
  Angles last_;
  bool hasLast_ = false;
};

// The angle in degrees between the camera's forward and the direction to a point.
float AimErrorDegrees(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& target);
