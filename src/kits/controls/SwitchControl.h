#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "kits/controls/ScreenControl.h"

class WeaponSwitcher;

// Weapon switch: Q, the pad's north button (Y on an Xbox pad), a step to the next weapon.
// The number keys in `slotKeys` pick a weapon directly: key i stands for slot
// `firstKeySlot` + i of `switcher` and taps the control only when that slot is not already
// in hand, so in a two-weapon rig 1 and 2 always land on their weapon.
class SwitchControl : public ScreenControl {
 public:
  std::vector<KeyCode> slotKeys{KeyCode::Alpha1, KeyCode::Alpha2};
  int firstKeySlot = 0;
  Ref<WeaponSwitcher> switcher;  // by default the scene's first

  SwitchControl() {
    key = KeyCode::Q;
    gamepadButton = GamepadButton::North;
  }
  static void Reflect(TypeBuilder<SwitchControl>& t);
  void Start() override;
  void Update() override;
};
