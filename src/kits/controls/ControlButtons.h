#pragma once

#include "kits/controls/ScreenControl.h"

// The on-screen buttons of a first-person shooter, each a ScreenControl with the desktop
// and game-controller bindings a player expects; a scene may rebind any of them.

// Fire: the left mouse button while the pointer is captured, the right trigger. With
// `repeatWhileHeld`, `onPressed` runs again every frame the control stays held (the
// weapon keeps its own rate of fire).
class FireControl : public ScreenControl {
 public:
  bool repeatWhileHeld = false;
  FireControl() {
    mouseButton = 0;
    gamepadButton = GamepadButton::RightTrigger;
  }
  static void Reflect(TypeBuilder<FireControl>& t);

 protected:
  void WhileHeld() override {
    if (repeatWhileHeld) onPressed.Invoke();
  }
};

// Zoom toggle: the right mouse button while the pointer is captured, the left trigger.
class ZoomControl : public ScreenControl {
 public:
  ZoomControl() {
    mouseButton = 1;
    gamepadButton = GamepadButton::LeftTrigger;
  }
  static void Reflect(TypeBuilder<ZoomControl>& t);
};

// Reload: R, the pad's west button (X on an Xbox pad).
class ReloadControl : public ScreenControl {
 public:
  ReloadControl() {
    key = KeyCode::R;
    gamepadButton = GamepadButton::West;
  }
  static void Reflect(TypeBuilder<ReloadControl>& t);
};

// Radar: E, the pad's d-pad up.
class RadarControl : public ScreenControl {
 public:
  RadarControl() {
    key = KeyCode::E;
    gamepadButton = GamepadButton::DpadUp;
  }
  static void Reflect(TypeBuilder<RadarControl>& t);
};

// Move left while held: A or the left arrow, the d-pad left.
class MoveLeftControl : public ScreenControl {
 public:
  MoveLeftControl() {
    key = KeyCode::A;
    altKey = KeyCode::LeftArrow;
    gamepadButton = GamepadButton::DpadLeft;
  }
  static void Reflect(TypeBuilder<MoveLeftControl>& t);
};

// Move right while held: D or the right arrow, the d-pad right.
class MoveRightControl : public ScreenControl {
 public:
  MoveRightControl() {
    key = KeyCode::D;
    altKey = KeyCode::RightArrow;
    gamepadButton = GamepadButton::DpadRight;
  }
  static void Reflect(TypeBuilder<MoveRightControl>& t);
};

// Pause: Escape (also the device's back key), the pad's start button.
class PauseControl : public ScreenControl {
 public:
  PauseControl() {
    key = KeyCode::Escape;
    gamepadButton = GamepadButton::Start;
  }
  static void Reflect(TypeBuilder<PauseControl>& t);
};

// Skip (an opening cinematic, say): Space, the pad's south button (A on an Xbox pad).
class SkipControl : public ScreenControl {
 public:
  SkipControl() {
    key = KeyCode::Space;
    gamepadButton = GamepadButton::South;
  }
  static void Reflect(TypeBuilder<SkipControl>& t);
};
