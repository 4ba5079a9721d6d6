/*
 * Turns mouse drags and wheel notches into a new `anchoredPosition` for the content. Each Update
 * handles the drag first and then the wheel, and both, like SetNormalizedPosition, write through
 * MoveContent, so the limits in Clamped hold for them all. Measure supplies the two rects that the
 * limits and the normalized position are worked out from.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

const RectTransform* ScrollRect::View() const { return viewport ? viewport.Get() : Get<RectTransform>(); }

// Whether this is the innermost scroll view holding `element`.
bool ScrollRect::Owns(const Entity* element) const {
  // The walk starts at the element itself and passes over disabled scroll views, so an enabled one
  // further out takes their input. A null element is owned by nobody.
  for (const Entity* e = element; e; e = e->parent()) {
    if (const auto* scroll = e->Get<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) return scroll == this;
  }
  return false;
}

// Forgetting the press means that a drag cut off by disabling needs a new press after the view is
// enabled again.
void ScrollRect::OnDisable() { pressed_ = dragging_ = false; }

void ScrollRect::Update() {
  auto* events = Engine::Current().FindSystem<EventSystem>();
  if (!content || !events) return;
  Drag(*events);
  Wheel(*events);
}

void ScrollRect::Drag(EventSystem& events) {
  if (Input::GetMouseButtonDown(0) && Owns(events.pressTarget(0))) {
    pressed_ = true;
    dragging_ = false;
    pressPointer_ = Input::mousePosition();
    // The drag is measured from these two starting points, not frame by frame, so movement lost to
    // clamping does not build up: bringing the pointer back to where it began also brings the
    // content back.
    pressContent_ = content->anchoredPosition;
  }
  if (pressed_ && !Input::GetMouseButton(0)) pressed_ = dragging_ = false;
  if (!pressed_) return;
  const glm::vec2 moved = Input::mousePosition() - pressPointer_;
  // Once dragging_ is set the distance is not tested again, so the pointer can return close to its
  // start without ending the drag.
  if (!dragging_ && glm::length(moved) >= kDragThreshold) {
    dragging_ = true;
    events.CancelClick(0);
  }
  const Canvas* canvas = entity().GetInParent<Canvas>();
  if (!dragging_ || !canvas) return;
  // Pointer movement is in pixels and anchors are in canvas units: 30 pixels at 2 pixels per unit
  // move the content 15 units.
  const glm::vec2 units = moved / canvas->pixelsPerUnit();
  MoveContent(pressContent_ + glm::vec2(horizontal ? units.x : 0.0f, vertical ? units.y : 0.0f));
}

void ScrollRect::Wheel(const EventSystem& events) {
  glm::vec2 notches = Input::mouseScrollDelta();
  // A wheel step during a drag would be overwritten on the next frame, because Drag sets the
  // position from pressContent_.
  if (notches == glm::vec2(0.0f) || dragging_ || !Owns(events.hovered())) return;
  // One notch down (y = -1) becomes x = 1 and then a step of -1, so the content moves left and
  // shows what lies to its right.
  if (horizontal && !vertical && notches.x == 0.0f) notches.x = -notches.y;
  // Towards the player (y < 0) shows what lies below; to the right, what lies right.
  const glm::vec2 step(horizontal ? -notches.x : 0.0f, vertical ? -notches.y : 0.0f);
  MoveContent(content->anchoredPosition + step * scrollSensitivity);
}

// The content's rect (at its anchored position now) and the view's, in the
// coordinates of the content's parent (the viewport, or an unscaled element over it).
bool ScrollRect::Measure(UiRect& contentRect, UiRect& viewRect) const {
  const RectTransform* view = View();
  const Entity* parent = content ? content->entity().parent() : nullptr;
  const RectTransform* parentRect = parent ? parent->Get<RectTransform>() : nullptr;
  if (!view || !parentRect) return false;
  // Compute uses the anchored position as it is now, so moves made since the last layout count,
  // while the parent's and the view's rects come from that layout.
  contentRect = content->Compute(parentRect->localRect());
  viewRect = view->localRect();
  return true;
}

glm::vec2 ScrollRect::Clamped(glm::vec2 anchored) const {
  UiRect contentRect, viewRect;
  if (!Measure(contentRect, viewRect)) return anchored;
  const glm::vec2 moved = anchored - content->anchoredPosition;
  contentRect = {contentRect.min + moved, contentRect.max + moved};
  for (int axis = 0; axis < 2; ++axis) {
    const float toEnd = viewRect.max[axis] - contentRect.max[axis];  // shift that lines up the far ends
    const float toStart = viewRect.min[axis] - contentRect.min[axis];
    if (contentRect.size()[axis] <= viewRect.size()[axis]) {
      // Content that fits is lined up at the top on the y axis and at the left on the x axis.
      anchored[axis] += axis == 1 ? toEnd : toStart;
    } else {
      // The content is larger here, so toEnd is below toStart as std::clamp requires. With a view
      // of 0..100 and content moved to 20..320 they are -220 and -20, and the shift of -20 brings
      // the content back to 0..300.
      anchored[axis] += std::clamp(0.0f, toEnd, toStart);
    }
  }
  return anchored;
}

void ScrollRect::MoveContent(glm::vec2 anchored) { content->anchoredPosition = Clamped(anchored); }

glm::vec2 ScrollRect::normalizedPosition() const {
  UiRect contentRect, viewRect;
  if (!Measure(contentRect, viewRect)) return glm::vec2(0.0f);
  // An axis with nothing to scroll keeps these values, left and top, which is where Clamped puts
  // content that fits.
  glm::vec2 position(0.0f, 1.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float range = contentRect.size()[axis] - viewRect.size()[axis];
    // With a view of 0..100 and content at -50..250 the range is 200 and the position 50 / 200 =
    // 0.25.
    if (range > 0.0f) position[axis] = std::clamp((viewRect.min[axis] - contentRect.min[axis]) / range, 0.0f, 1.0f);
  }
  return position;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  UiRect contentRect, viewRect;
  if (!content || !Measure(contentRect, viewRect)) return;
  glm::vec2 anchored = content->anchoredPosition;
  for (int axis = 0; axis < 2; ++axis) {
    const float range = contentRect.size()[axis] - viewRect.size()[axis];
    // The inverse of normalizedPosition: 0.25 of a range of 200 puts the content's low edge 50
    // units below the view's. For content that fits the range counts as 0, and MoveContent then
    // settles the alignment.
    const float wantedMin = viewRect.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * std::max(range, 0.0f);
    anchored[axis] += wantedMin - contentRect.min[axis];
  }
  MoveContent(anchored);
}
