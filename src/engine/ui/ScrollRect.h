#pragma once

#include "engine/core/Reflection.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiRect.h"

class EventSystem;
class RectTransform;

// A scroll view: moves `content` (a child of the viewport, usually larger than
// it) under `viewport` (this element when none; give it a RectMask so the rest
// is hidden). A press inside the view that moves kDragThreshold pixels becomes
// a drag: the content follows the pointer and the press no longer clicks what
// it began on. The mouse wheel scrolls the innermost scroll view under the
// pointer by `scrollSensitivity` canvas units a notch (only vertical wheels on
// a horizontal view scroll it sideways). The content is always clamped inside
// the viewport: content smaller than it sits at its top (or left).
class ScrollRect : public UiComponent {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  float scrollSensitivity = 40.0f;

  static constexpr float kDragThreshold = 10.0f;

  static void Reflect(TypeBuilder<ScrollRect>& t);
  Kind uiKind() const override { return Kind::Control; }
  void Update() override;
  void OnDisable() override;

  bool dragging() const { return dragging_; }
  // Where the view is over the content on each axis: 0 at its left or bottom
  // end, 1 at its right or top end.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);

 private:
  const RectTransform* View() const;
  bool Owns(const Entity* element) const;
  bool Measure(UiRect& contentRect, UiRect& viewRect) const;
  glm::vec2 Clamped(glm::vec2 anchored) const;
  void MoveContent(glm::vec2 anchored);
  void Drag(EventSystem& events);
  void Wheel(const EventSystem& events);

  bool pressed_ = false;
  bool dragging_ = false;
  glm::vec2 pressPointer_{0.0f};
  glm::vec2 pressContent_{0.0f};
};
