#pragma once

#include "engine/core/Reflection.h"

class Camera;
class Image;

// Switches between the scope overlay and the view of the held weapon.
struct SniperScope {
  Ref<Image> scopeImage;     // the scope overlay
  Ref<Camera> weaponCamera;  // the camera that draws the held weapon

  static void Reflect(TypeBuilder<SniperScope>& t);

  // The overlay's entity is active exactly when the scope is on, the weapon camera's when it is off.
  void SetScope(bool scopeStatus);
};
