#pragma once

#include "engine/core/Reflection.h"
#include "engine/ui/UiComponent.h"

// Clips its element's subtree to the element's rect: what lies outside is not
// drawn (the renderer scissors it) and does not take the pointer. Masks inside
// masks clip to the overlap of their rects. A scroll view's viewport has one.
class RectMask : public UiComponent {
 public:
  static void Reflect(TypeBuilder<RectMask>& t);
  Kind uiKind() const override { return Kind::Mask; }
};
