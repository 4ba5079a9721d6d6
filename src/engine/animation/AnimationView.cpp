#include "engine/animation/AnimationView.h"

namespace {

// A rig's reach over the view's half height: a human-sized rig (1.7 m) stays above
// kSmallShare out to about 75 m in a 60-degree view and 160 m through a 30-degree scope.
constexpr float kSmallShare = 0.04f;
constexpr float kTinyShare = 0.015f;
// Meshes stand out past the parts' pivots; the frustum test allows for it.
constexpr float kMeshMargin = 0.5f;

}  // namespace

AnimationView::AnimationView(const glm::mat4& viewProjection, const glm::vec3& eye, float verticalFieldOfViewDegrees)
    : frustum_(viewProjection, eye, verticalFieldOfViewDegrees) {}

int AnimationView::PoseInterval(const glm::vec3& centre, float reach) const {
  if (!frustum_.Sees(centre, reach + kMeshMargin)) return kUnseen;
  const float share = frustum_.ShareOf(centre, reach);
  if (share >= kSmallShare) return kEveryFrame;
  return share >= kTinyShare ? kSmall : kTiny;
}
