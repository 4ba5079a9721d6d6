#pragma once

#include <array>

class CanvasGroup;
class RectTransform;
class Transform;

// What a canvas layout read of one element, bit for bit: its rect's placement, its
// entity's scale and, while it is on, its canvas group's settings. A layout still
// holds while every element reads the same and nothing under the canvas was added,
// removed, switched or activated (the entities' structure stamps).
class LayoutInputs {
 public:
  LayoutInputs(const RectTransform* rect, const Transform& transform, const CanvasGroup* group);
  bool StillHold() const;

 private:
  using Values = std::array<float, 15>;
  Values Read() const;

  const RectTransform* rect_;
  const Transform* transform_;
  const CanvasGroup* group_;
  Values values_;
};
