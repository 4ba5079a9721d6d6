/*
 * Judges by squared distance whether an agent looks large enough in a view.
 */
#include "engine/navigation/SteeringView.h"

#include <cmath>

SteeringView::SteeringView(const glm::vec3& eye, float verticalFieldOfViewDegrees)
    : eye_(eye), tanHalfFieldOfView_(std::tan(glm::radians(verticalFieldOfViewDegrees) * 0.5f)) {}

bool SteeringView::Watches(const glm::vec3& position, float radius) const {
  const glm::vec3 offset = position - eye_;
  // Radius 0.35 in a 60-degree view: 0.35 / (0.01 * 0.577) is about 60.6.
  const float reach = radius / (kSmallestWatchedShare * tanHalfFieldOfView_);
  return glm::dot(offset, offset) <= reach * reach;
}
