/*
 * Sums the frame's wheel notches and button presses, then moves the slider once by that sum times
 * `step`. Opposite inputs in one frame cancel out, and a zero sum leaves the slider untouched.
 */
#include "kits/controls/ZoomSliderControl.h"

#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "kits/controls/ControlVisibility.h"

void ZoomSliderControl::Reflect(TypeBuilder<ZoomSliderControl>& t) {
  t.Field("slider", &ZoomSliderControl::slider)
      .Field("step", &ZoomSliderControl::step, {-1000, 1000})
      .Field("stepUpButton", &ZoomSliderControl::stepUpButton)
      .Field("stepDownButton", &ZoomSliderControl::stepDownButton);
}

void ZoomSliderControl::Awake() {
  if (!slider) slider = Get<Slider>();
}

void ZoomSliderControl::Update() {
  Slider* target = slider.Get();
  if (!target || !IsControlShown(*target)) return;
  float notches = Input::mouseScrollDelta().y;
  if (Input::GetGamepadButtonDown(stepUpButton)) notches += 1.0f;
  if (Input::GetGamepadButtonDown(stepDownButton)) notches -= 1.0f;
  // With the default step of 2, one notch up plus a step-up press adds 4.
  if (notches != 0.0f) target->SetValue(target->value() + notches * step);
}
