/*
 * Checks the control's own live state first, then its canvas; having no canvas counts as hidden.
 */
#include "kits/controls/ControlVisibility.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"

bool IsControlShown(const Component& control) {
  if (!control.isActiveAndEnabled()) return false;
  const Canvas* canvas = control.entity().GetInParent<Canvas>();
  return canvas && canvas->enabled();
}
