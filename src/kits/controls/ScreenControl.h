#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UiComponent.h"

struct PointerEventData;

// An on-screen control: a UI element (give it a graphic to catch touches) that a finger or
// the mouse used as a finger presses, and that its bindings press as well: `key` or
// `altKey`, `mouseButton` while the pointer is captured for mouse look (0 left, 1 right,
// 2 middle; -1 none), `gamepadButton`. `onPressed` runs when it goes down and `onReleased`
// when it comes up. A binding acts only while the control is shown (IsControlShown) and
// was already shown the frame before, so a key that opens a panel does not also press a
// control on it. A binding's press also reaches the element's other components as a
// touch would (pointer down, then up and click), so a Button or a pointer handler beside
// the control answers keys the same as fingers. A control that stops showing while held
// is released.
class ScreenControl : public UiComponent {
 public:
  KeyCode key = KeyCode::None;
  KeyCode altKey = KeyCode::None;
  int mouseButton = -1;
  GamepadButton gamepadButton = GamepadButton::None;
  SceneEvent onPressed;
  SceneEvent onReleased;

  static void Reflect(TypeBuilder<ScreenControl>& t);
  Kind uiKind() const override { return Kind::Control; }
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

  bool held() const { return held_; }

 protected:
  virtual void Pressed() { onPressed.Invoke(); }
  virtual void Released() { onReleased.Invoke(); }
  // Every frame while held, after the frame the press came.
  virtual void WhileHeld() {}
  // Shown this frame and the one before: bindings act.
  bool live() const { return live_; }
  // A binding's press and release at once, as a tap on the element.
  void Tap();

 private:
  bool BindingWentDown() const;
  bool BindingHeld() const;
  void SetHeld(bool held);
  void ForwardPress() const;
  void ForwardRelease() const;

  bool touchHeld_ = false;
  bool bindingHeld_ = false;
  bool held_ = false;
  bool wasShown_ = false;
  bool live_ = false;
};
