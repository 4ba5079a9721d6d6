#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/input/Gamepad.h"
#include "engine/ui/UiComponent.h"

class Slider;

// Puts the zoom slider (`slider`, by default the one on this element) under the mouse
// wheel and two game-controller buttons: each wheel notch away from the player, or press
// of `stepUpButton`, raises the value by `step`; towards the player, or `stepDownButton`,
// lowers it. Only while the slider is shown; the slider clamps and tells its listeners.
class ZoomSliderControl : public UiComponent {
 public:
  Ref<Slider> slider;
  float step = 2.0f;
  GamepadButton stepUpButton = GamepadButton::RightShoulder;
  GamepadButton stepDownButton = GamepadButton::LeftShoulder;

  static void Reflect(TypeBuilder<ZoomSliderControl>& t);
  Kind uiKind() const override { return Kind::Passive; }
  void Awake() override;
  void Update() override;
};
