/*
 * Switches an element between two placements as the screen's shape changes. Awake records the
 * loaded placement, and OnEnable and LateUpdate both measure the screen and let Follow write to
 * the RectTransform only when the orientation flips.
 */
#include "engine/ui/PortraitLayout.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

void PortraitLayout::Reflect(TypeBuilder<PortraitLayout>& t) {
  t.Field("anchorMin", &PortraitLayout::anchorMin)
      .Field("anchorMax", &PortraitLayout::anchorMax)
      .Field("pivot", &PortraitLayout::pivot)
      .Field("anchoredPosition", &PortraitLayout::anchoredPosition)
      .Field("sizeDelta", &PortraitLayout::sizeDelta)
      .Field("scale", &PortraitLayout::scale, {0.01f, 100.0f});
}

void PortraitLayout::Awake() {
  rect_ = Get<RectTransform>();
  if (!rect_) return;
  // Must be read before Follow first writes the portrait values. Only the x scale is kept; Apply
  // uses it for both x and y.
  landscape_ = {rect_->anchorMin, rect_->anchorMax, rect_->pivot, rect_->anchoredPosition, rect_->sizeDelta,
                entity().transform().LocalScale().x};
}

void PortraitLayout::OnEnable() {
  const glm::vec2 screen = CanvasSystem::ScreenSize();
  // A square screen counts as landscape.
  Follow(screen.y > screen.x);
}

void PortraitLayout::LateUpdate() { OnEnable(); }

void PortraitLayout::Follow(bool portrait) {
  // Since portraitShown_ starts false, a landscape start writes nothing, and changes made by other
  // code last until the next flip.
  if (!rect_ || portrait == portraitShown_) return;
  portraitShown_ = portrait;
  Apply(portrait ? Placement{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale} : landscape_);
}

void PortraitLayout::Apply(const Placement& placement) {
  rect_->anchorMin = placement.anchorMin;
  rect_->anchorMax = placement.anchorMax;
  rect_->pivot = placement.pivot;
  rect_->anchoredPosition = placement.anchoredPosition;
  rect_->sizeDelta = placement.sizeDelta;
  entity().transform().SetLocalScale({placement.scale, placement.scale, 1.0f});
}
