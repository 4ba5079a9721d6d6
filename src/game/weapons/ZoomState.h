#pragma once

#include "engine/core/Reflection.h"

// The zoom button's state: each press toggles it and sets the look sensitivity for
// the scoped or the open view. It reaches the rifle's zoom through AddSelectedWeapon.
class ZoomState : public Component {
 public:
  bool isInZoomState = false;

  static void Reflect(TypeBuilder<ZoomState>& t);

  bool IsZoom() const { return isInZoomState; }
  // The zoom button's pointer-down handler.
  void ZoomButtonDown();
  // The zoom button's pointer-up handler: nothing.
  void ZoomButtonUp() {}
};
