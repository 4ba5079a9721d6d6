/*
 * Sizes and places child rects along a main axis, with rows and columns sharing the code through
 * axis_ (0 is x, 1 is y). FitToChildren changes the group's own sizeDelta, so it must run before
 * the rect handed to Arrange is computed. Both gather children_ anew before ChildrenLength reads
 * it.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"

void RectPadding::Reflect(TypeBuilder<RectPadding>& t) {
  t.Field("left", &RectPadding::left)
      .Field("right", &RectPadding::right)
      .Field("top", &RectPadding::top)
      .Field("bottom", &RectPadding::bottom);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
  t.Field("padding", &LayoutGroup::padding)
      .Field("spacing", &LayoutGroup::spacing)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("childControlWidth", &LayoutGroup::childControlWidth)
      .Field("childControlHeight", &LayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight)
      .Field("fitToChildren", &LayoutGroup::fitToChildren);
}

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t) { t.Base<LayoutGroup>(); }
void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t) { t.Base<LayoutGroup>(); }

void LayoutGroup::CollectChildren(const Entity& element) {
  children_.clear();
  for (Entity* child : element.children()) {
    // Inactive children and those without a RectTransform take neither a slot nor spacing.
    if (!child->activeInHierarchy()) continue;
    if (auto* rect = child->Get<RectTransform>()) children_.push_back(rect);
  }
}

float LayoutGroup::ChildrenLength() const {
  // n children have n - 1 gaps: three of 50 with spacing 10 need 170. The max keeps an empty list
  // from wrapping the unsigned subtraction.
  float length = spacing * static_cast<float>(std::max<size_t>(children_.size(), 1) - 1);
  for (const RectTransform* child : children_) length += child->sizeDelta[axis_];
  return length;
}

float LayoutGroup::AlignmentFraction(int axis) const {
  const int index =
      static_cast<int>(childAlignment);  // index / 3: Upper, Middle, Lower; index % 3: Left, Center, Right
  // For example index 5 gives 5 % 3 = 2, so 1.0 (right), and 5 / 3 = 1, so 0.5 (middle).
  return 0.5f * static_cast<float>(axis == 0 ? index % 3 : index / 3);
}

void LayoutGroup::FitToChildren(RectTransform& own, const UiRect& parentRect) {
  if (!fitToChildren) return;
  CollectChildren(own.entity());
  const float paddingLength = axis_ == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  // RectTransform adds the anchor span to sizeDelta, so it is taken off here: anchors 0 to 1 in a
  // 300 wide parent with 170 needed give -130.
  const float anchorSpan = (own.anchorMax[axis_] - own.anchorMin[axis_]) * parentRect.size()[axis_];
  own.sizeDelta[axis_] = paddingLength + ChildrenLength() - anchorSpan;
}

void LayoutGroup::Arrange(const Entity& element, const UiRect& rect) {
  CollectChildren(element);
  if (children_.empty()) return;
  const int main = axis_, cross = 1 - axis_;
  // Measured from the inner rect's top-left, x to the right and y downwards.
  const glm::vec2 start(rect.min.x + padding.left, rect.max.y - padding.top);
  const glm::vec2 inner =
      glm::max(rect.size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom), glm::vec2(0.0f));
  const float count = static_cast<float>(children_.size());
  // An inner length of 320 with three children and spacing 10 gives (320 - 20) / 3 = 100 each.
  const float share = std::max(0.0f, (inner[main] - spacing * (count - 1.0f)) / count);
  const bool fillsMain = Controls(main) && Expands(main);
  const bool spreads = !Controls(main) && Expands(main);
  const float used = fillsMain ? inner[main] : ChildrenLength();
  // For three children of 50 with spacing 10 in 320, spare is 150. Spreading widens each slot to
  // 100; otherwise the block starts at 0, 75 or 150 by alignment. When the children fill the axis,
  // spare is 0.
  const float spare = std::max(0.0f, inner[main] - used);
  float along = spreads ? 0.0f : spare * AlignmentFraction(main);
  for (RectTransform* child : children_) {
    // Starts from the child's own size, which stays on an axis that is not both controlled and
    // expanded.
    glm::vec2 size = child->sizeDelta;
    if (fillsMain) size[main] = share;
    if (Controls(cross) && Expands(cross)) size[cross] = inner[cross];
    const float slot = size[main] + (spreads ? spare / count : 0.0f);
    glm::vec2 offset;  // of the child's top-left from `start`
    offset[main] = along + (slot - size[main]) * AlignmentFraction(main);
    offset[cross] = (inner[cross] - size[cross]) * AlignmentFraction(cross);
    along += slot + spacing;
    // Offsets run downwards while the rect's y runs up, hence the minus.
    const glm::vec2 topLeft(start.x + offset.x, start.y - offset.y);
    const glm::vec2 min(topLeft.x, topLeft.y - size.y);
    // Point anchors make sizeDelta the exact size, whatever anchors the child had before.
    child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child->sizeDelta = size;
    // The reverse of RectTransform::Compute: the pivot's place relative to the group's top-left. A
    // centred-pivot child of 50 x 20 in that corner gets (25, -10).
    child->anchoredPosition = min + size * child->pivot - glm::vec2(rect.min.x, rect.max.y);
  }
}
