#pragma once

#include <glm/glm.hpp>

// One camera's view as the navigation system weighs it. Sampling velocities to
// steer round neighbours is the costly part of a horde's steering, and it shows
// only where an agent is drawn large enough to read: an agent every view shows
// small (far away and unzoomed) keeps separation and collision resolution but
// steers straight at its path. A zoomed scope makes the far agents it shows large.
class SteeringView {
 public:
  // An agent narrower than this share of the view's half height is drawn too small to
  // read its steering: about 60 m for a zombie in an unzoomed 60-degree view.
  static constexpr float kSmallestWatchedShare = 0.01f;

  SteeringView(const glm::vec3& eye, float verticalFieldOfViewDegrees);

  // Whether an agent of `radius` at `position` is drawn large enough to steer finely.
  bool Watches(const glm::vec3& position, float radius) const;

 private:
  glm::vec3 eye_;
  float tanHalfFieldOfView_;
};
