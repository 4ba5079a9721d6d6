/*
 * Resolves an element's rect from its parent's and holds the result of the last layout. Compute
 * stores nothing; SetLayout records what it is given.
 */
#include "engine/ui/RectTransform.h"

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Operation("Stretch", &RectTransform::Stretch);
}

void RectTransform::Stretch() {
  // With no offset or extra size, Compute returns the parent's rect for any pivot.
  SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  anchoredPosition = glm::vec2(0.0f);
  sizeDelta = glm::vec2(0.0f);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  anchorMin = min;
  anchorMax = max;
}

UiRect RectTransform::Compute(const UiRect& parent) const {
  const glm::vec2 anchorLow = parent.At(anchorMin);
  const glm::vec2 anchorHigh = parent.At(anchorMax);
  const glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
  // Parent 0 to 200, anchors 0.25 and 0.75, sizeDelta 20, pivot 0.5: the size is 120, the pivot
  // sits at 100, and the rect runs from 40 to 160.
  const glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
  const glm::vec2 min = pivotAt - size * pivot;
  return {min, min + size};
}

void RectTransform::SetLayout(const UiRect& local, const UiFrame& frame, float pixelsPerUnit) {
  localRect_ = local;
  frame_ = frame;
  canvasRect_ = frame.Map(local);
  screenRect_ = {canvasRect_.min * pixelsPerUnit, canvasRect_.max * pixelsPerUnit};
}
