#pragma once

#include "engine/core/Component.h"

// The UI's own building blocks. The canvas walk sorts an entity's components by
// kind in one pass, and pointer events pass over the passive kinds (layout,
// graphics, groups, masks, layout groups) to reach the nearest element that acts on them.
class UiComponent : public Component {
 public:
  // Passive: state other UI parts share (a toggle group), outside layout and pointer events.
  enum class Kind { Rect, Graphic, Group, Canvas, Mask, Layout, Passive, Control };
  virtual Kind uiKind() const = 0;
  bool handlesPointer() const { return uiKind() == Kind::Control; }
};
