#pragma once

#include "engine/core/Reflection.h"

class Text;
class WeaponSwitcher;

// The magnification written inside the scope ("4.0x"): the normal view's 60 degrees
// over the sniper rifle's zoomed field of view, refreshed when the zoom changes.
class ZoomReadout : public Component {
 public:
  Ref<Text> readout;
  Ref<WeaponSwitcher> playerWeapons;

  static void Reflect(TypeBuilder<ZoomReadout>& t);
  void Update() override;

 private:
  float shownFieldOfView_ = 0.0f;
};
