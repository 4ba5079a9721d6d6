#pragma once

#include "engine/core/Component.h"

// The UI's own building blocks. The canvas walk sorts an entity's components by
// kind in one pass, and pointer events pass over the passive kinds (layout,
// graphics, groups) to reach the nearest element that acts on them.
class UiComponent : public Component {
 public:
  enum class Kind { Rect, Graphic, Group, Canvas, Control };
  virtual Kind uiKind() const = 0;
  bool handlesPointer() const { return uiKind() == Kind::Control; }
};
