#pragma once

#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiRect.h"

class RectTransform;

// Space kept clear inside a layout group's rect, in canvas units.
struct RectPadding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  static void Reflect(TypeBuilder<RectPadding>& t);
};

// Places its element's active children in a row (horizontal) or a column
// (vertical, top to bottom) inside its rect less `padding`, `spacing` apart.
// Each child is anchored at the group's top-left and its `sizeDelta` is its
// size. Along each axis, with childControl the group sets the child's size
// (with childForceExpand: an equal share of the row's length, or the whole
// depth across it; without: the child's own size); without childControl the
// child keeps its size and childForceExpand spreads the spare length between
// the children. `childAlignment` places the children (as a block, or each in
// its share) where they do not fill the rect. With `fitToChildren` the group's
// own length along its axis becomes what its children need (a scroll view's
// content). Layout happens as the canvas lays out, the same frame.
class LayoutGroup : public UiComponent {
 public:
  RectPadding padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool fitToChildren = false;

  static void Reflect(TypeBuilder<LayoutGroup>& t);
  Kind uiKind() const override { return Kind::Layout; }

  // Sets `own`'s size along the axis to hold the children (when fitToChildren).
  void FitToChildren(RectTransform& own, const UiRect& parentRect);
  // Places the children of `element`, whose rect is `rect`.
  void Arrange(const Entity& element, const UiRect& rect);

 protected:
  explicit LayoutGroup(int axis) : axis_(axis) {}

 private:
  void CollectChildren(const Entity& element);
  float ChildrenLength() const;
  bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  // Where the children sit along `axis` where space is spare: 0 at the start
  // (left, top), 0.5 centred, 1 at the end.
  float AlignmentFraction(int axis) const;

  int axis_;  // 0: a row, 1: a column
  std::vector<RectTransform*> children_;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(0) {}
  static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(1) {}
  static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);
};
