/*
 * Extracts the view planes once, at construction, so each later query is only a little arithmetic.
 * A camera that moves or zooms needs a new object.
 */
#include "engine/core/ViewFrustum.h"

#include <algorithm>
#include <cmath>

ViewFrustum::ViewFrustum(const glm::mat4& viewProjection, const glm::vec3& eye, float verticalFieldOfViewDegrees)
    : eye_(eye),
      tanHalfFieldOfView_(std::tan(glm::radians(std::clamp(verticalFieldOfViewDegrees, 1e-2f, 179.0f)) * 0.5f)) {
  // The planes from the rows of the view-projection matrix, pointing inwards.
  const glm::mat4 rows = glm::transpose(viewProjection);
  // A clip-space point is inside when -w <= x <= w, so w + x >= 0 yields row 3 plus row 0; y and z
  // follow likewise.
  planes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
             rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
  // Unit normals turn the plane equation into a distance that Sees can compare with a radius.
  for (glm::vec4& plane : planes_) plane /= std::max(glm::length(glm::vec3(plane)), 1e-12f);
}

bool ViewFrustum::Sees(const glm::vec3& centre, float radius) const {
  return std::all_of(planes_.begin(), planes_.end(), [&](const glm::vec4& plane) {
    return glm::dot(glm::vec3(plane), centre) + plane.w >= -radius;
  });
}

float ViewFrustum::ShareOf(const glm::vec3& centre, float reach) const {
  const float distance = glm::length(centre - eye_);
  if (distance <= reach) return std::numeric_limits<float>::infinity();
  // At a 90 degree field the tangent is 1, so a reach of 1 at distance 10 gives 0.1.
  return reach / (distance * tanHalfFieldOfView_);
}
