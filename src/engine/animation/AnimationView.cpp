#include "engine/animation/AnimationView.h"

#include <algorithm>
#include <cmath>

namespace {

// A rig's reach over the view's half height: a human-sized rig (1.7 m) stays above
// kSmallShare out to about 75 m in a 60-degree view and 160 m through a 30-degree scope.
constexpr float kSmallShare = 0.04f;
constexpr float kTinyShare = 0.015f;
// Meshes stand out past the parts' pivots; the frustum test allows for it.
constexpr float kMeshMargin = 0.5f;

}  // namespace

AnimationView::AnimationView(const glm::mat4& viewProjection, const glm::vec3& eye, float verticalFieldOfViewDegrees)
    : eye_(eye),
      tanHalfFieldOfView_(std::tan(glm::radians(std::clamp(verticalFieldOfViewDegrees, 1e-2f, 179.0f)) * 0.5f)) {
  // The frustum's planes from the rows of the view-projection matrix, pointing inwards.
  const glm::mat4 rows = glm::transpose(viewProjection);
  planes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
             rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
  for (glm::vec4& plane : planes_) plane /= std::max(glm::length(glm::vec3(plane)), 1e-12f);
}

bool AnimationView::Sees(const glm::vec3& centre, float radius) const {
  return std::all_of(planes_.begin(), planes_.end(), [&](const glm::vec4& plane) {
    return glm::dot(glm::vec3(plane), centre) + plane.w >= -radius;
  });
}

int AnimationView::PoseInterval(const glm::vec3& centre, float reach) const {
  if (!Sees(centre, reach + kMeshMargin)) return kUnseen;
  const float distance = glm::length(centre - eye_);
  if (distance <= reach) return kEveryFrame;
  const float share = reach / (distance * tanHalfFieldOfView_);
  if (share >= kSmallShare) return kEveryFrame;
  return share >= kTinyShare ? kSmall : kTiny;
}
