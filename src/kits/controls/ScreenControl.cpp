/*
 * Merges a finger and the bindings into one held state and reports its changes. Pointer events set
 * `touchHeld_`, Update polls the bindings into `bindingHeld_`, and SetHeld turns the two into one
 * Pressed or Released per change. A binding's press is also passed to the element's other
 * components as pointer events. A derived class that overrides Update must call this one, which
 * keeps all of that state current.
 */
#include "kits/controls/ScreenControl.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "kits/controls/ControlVisibility.h"

void ScreenControl::Reflect(TypeBuilder<ScreenControl>& t) {
  t.Field("key", &ScreenControl::key)
      .Field("altKey", &ScreenControl::altKey)
      .Field("mouseButton", &ScreenControl::mouseButton, {-1, 2})
      .Field("gamepadButton", &ScreenControl::gamepadButton)
      .Field("onPressed", &ScreenControl::onPressed)
      .Field("onReleased", &ScreenControl::onReleased);
}

bool ScreenControl::BindingWentDown() const {
  return (key != KeyCode::None && Input::GetKeyDown(key)) || (altKey != KeyCode::None && Input::GetKeyDown(altKey)) ||
         (mouseButton >= 0 && Input::pointerCaptured() && Input::GetMouseButtonDown(mouseButton)) ||
         (gamepadButton != GamepadButton::None && Input::GetGamepadButtonDown(gamepadButton));
}

bool ScreenControl::BindingHeld() const {
  return (key != KeyCode::None && Input::GetKey(key)) || (altKey != KeyCode::None && Input::GetKey(altKey)) ||
         (mouseButton >= 0 && Input::pointerCaptured() && Input::GetMouseButton(mouseButton)) ||
         (gamepadButton != GamepadButton::None && Input::GetGamepadButton(gamepadButton));
}

void ScreenControl::Update() {
  const bool shown = IsControlShown(*this);
  // Uses last frame's `wasShown_`, so it must come before the update below.
  live_ = shown && wasShown_;
  wasShown_ = shown;
  if (!shown) touchHeld_ = false;
  const bool wasHeld = held_;
  if (!bindingHeld_ && live_ && BindingWentDown()) {
    bindingHeld_ = true;
    ForwardPress();
  } else if (bindingHeld_ && !(live_ && BindingHeld())) {
    bindingHeld_ = false;
    ForwardRelease();
  }
  // With a finger and a key both down, letting go of one keeps the control held.
  SetHeld(touchHeld_ || bindingHeld_);
  if (held_ && wasHeld) WhileHeld();
}

void ScreenControl::OnDisable() {
  touchHeld_ = bindingHeld_ = false;
  // Once enabled again, the control must be shown for two updates before its bindings act.
  wasShown_ = live_ = false;
  SetHeld(false);
}

void ScreenControl::OnPointerDown(const PointerEventData& event) {
  if (event.button != 0) return;
  touchHeld_ = true;
  SetHeld(true);
}

void ScreenControl::OnPointerUp(const PointerEventData& event) {
  if (event.button != 0) return;
  touchHeld_ = false;
  SetHeld(bindingHeld_);
}

void ScreenControl::SetHeld(bool held) {
  if (held == held_) return;
  held_ = held;
  if (held) Pressed();
  else Released();
}

// Leaves `held_` alone, so a tap neither starts nor ends a hold.
void ScreenControl::Tap() {
  ForwardPress();
  Pressed();
  Released();
  ForwardRelease();
}

namespace {

// What a finger on the element would carry; the position is the pointer's.
PointerEventData TouchOn(Entity& element) {
  PointerEventData event;
  event.position = event.pressPosition = Input::mousePosition();
  event.pressTarget = event.hitEntity = &element;
  return event;
}

template <class Hook>
void DeliverToOthers(const ScreenControl& self, Hook hook) {
  Entity& element = self.entity();
  // The count is fixed first and components are fetched by index, so one added by a hook is not
  // visited and cannot break the loop.
  const size_t count = element.components().size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = element.components()[i].get();
    // Skipping ScreenControls, this one included, keeps a forwarded press from counting as a
    // finger on them.
    if (dynamic_cast<ScreenControl*>(c) || c->destroyQueued() || !c->isActiveAndEnabled()) continue;
    hook(*c);
  }
}

}  // namespace

void ScreenControl::ForwardPress() const {
  const PointerEventData event = TouchOn(entity());
  DeliverToOthers(*this, [&](Component& c) { c.OnPointerDown(event); });
}

void ScreenControl::ForwardRelease() const {
  const PointerEventData event = TouchOn(entity());
  DeliverToOthers(*this, [&](Component& c) { c.OnPointerUp(event); });
  DeliverToOthers(*this, [&](Component& c) { c.OnPointerClick(event); });
}
