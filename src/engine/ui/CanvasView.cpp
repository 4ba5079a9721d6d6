#include "engine/ui/CanvasView.h"

namespace {

// A canvas' reach over the view's half height: a 1.1 m health bar falls below it
// (about 14 px wide and 2 px tall on a 720 px screen) past 48 m in a 60-degree view,
// past 300 m through a 10-degree scope.
constexpr float kSmallShare = 0.02f;

}  // namespace

CanvasView::CanvasView(const glm::mat4& viewProjection, const glm::vec3& eye, float verticalFieldOfViewDegrees)
    : frustum_(viewProjection, eye, verticalFieldOfViewDegrees) {}

int CanvasView::RefreshInterval(const glm::vec3& centre, float reach) const {
  if (!frustum_.Sees(centre, reach)) return kUnseen;
  return frustum_.ShareOf(centre, reach) >= kSmallShare ? kEveryFrame : kSmall;
}
