#pragma once

#include <array>

#include <glm/glm.hpp>

// A camera's view volume as six inward-facing planes, for systems that weigh what a
// view shows (how often a crowd member poses, how often its health bar is redrawn).
class ViewFrustum {
 public:
  explicit ViewFrustum(const glm::mat4& viewProjection);

  // Whether any part of the sphere may be inside the view.
  bool Sees(const glm::vec3& centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_{};
};
