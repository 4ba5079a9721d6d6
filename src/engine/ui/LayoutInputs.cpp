/*
 * Takes a snapshot of the values a layout depends on and later reads them again to compare. The
 * rect, transform and group are kept as plain pointers, so they must still be alive when StillHold
 * is called.
 */
#include "engine/ui/LayoutInputs.h"

#include <cstring>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

LayoutInputs::LayoutInputs(const RectTransform* rect, const Transform& transform, const CanvasGroup* group)
    : rect_(rect), transform_(&transform), group_(group), values_(Read()) {}

bool LayoutInputs::StillHold() const {
  const Values now = Read();
  // Comparing bytes lets an unchanged NaN count as equal, where a float comparison would report a
  // change every time.
  return std::memcmp(now.data(), values_.data(), sizeof(Values)) == 0;
}

LayoutInputs::Values LayoutInputs::Read() const {
  Values v{};
  if (rect_) {
    const glm::vec3 scale = transform_->LocalScale();
    v = {rect_->anchorMin.x,        rect_->anchorMin.y,        rect_->anchorMax.x, rect_->anchorMax.y,
         rect_->pivot.x,            rect_->pivot.y,            rect_->anchoredPosition.x,
         rect_->anchoredPosition.y, rect_->sizeDelta.x,        rect_->sizeDelta.y, scale.x,
         scale.y,                   0.0f,                      0.0f,               0.0f};
  }
  // Filled after the rect, whose assignment overwrites all fifteen slots.
  if (group_) {
    v[12] = group_->alpha;
    v[13] = group_->interactable ? 1.0f : 0.0f;
    v[14] = group_->blocksRaycasts ? 1.0f : 0.0f;
  }
  return v;
}
