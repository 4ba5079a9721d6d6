#pragma once

#include <array>
#include <limits>

#include <glm/glm.hpp>

// A camera's view volume as six inward-facing planes, with its eye and field of view,
// for systems that weigh what a view shows (how often a crowd member poses, how often
// its health bar is redrawn): whether a thing is in it, and how large it shows.
class ViewFrustum {
 public:
  ViewFrustum(const glm::mat4& viewProjection, const glm::vec3& eye, float verticalFieldOfViewDegrees);

  // Whether any part of the sphere may be inside the view.
  bool Sees(const glm::vec3& centre, float radius) const;
  // The share of the view's half height that `reach` metres around `centre` fill;
  // without bound when the eye is within the reach.
  float ShareOf(const glm::vec3& centre, float reach) const;

 private:
  std::array<glm::vec4, 6> planes_{};
  glm::vec3 eye_;
  float tanHalfFieldOfView_;
};
