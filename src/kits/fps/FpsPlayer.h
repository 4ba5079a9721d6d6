#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

// The first-person player's body: the root of the rig, turned about its up axis by the
// camera controller. `zoomed` is the aim the player asks for (scope or ironsights); the
// held weapon narrows the view to its zoomed field of view while it is set, except while
// reloading.
class FpsPlayer : public Component {
 public:
  bool zoomed = false;

  static void Reflect(TypeBuilder<FpsPlayer>& t);
  void ToggleZoom() { zoomed = !zoomed; }
  void SetZoomed(bool value) { zoomed = value; }
};
