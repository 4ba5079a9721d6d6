/*
 * Works out a control's interaction state every frame and fades the target graphic's tint towards
 * that state's colour. Update polls currentState, and a difference from shownState_ restarts the
 * fade through StartFade. Enabling and disabling set the colour at once instead.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable)
      .Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::colors)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Operation("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = Get<Graphic>();
}

void Selectable::OnEnable() {
  shownState_ = currentState();
  StartFade(StateColor(shownState_), true);
}

void Selectable::OnDisable() {
  // Going back to Normal keeps a control that is disabled while hovered or pressed from leaving
  // its highlight on the graphic.
  shownState_ = SelectionState::Normal;
  StartFade(StateColor(shownState_), true);
}

void Selectable::Update() {
  const SelectionState state = currentState();
  if (state != shownState_) {
    shownState_ = state;
    StartFade(StateColor(state), colors.fadeDuration <= 0.0f);
  }
  fadeElapsed_ += Time::unscaledDeltaTime();
  // A duration of zero or less goes straight to the end colour and avoids the division; 0.025 s
  // into a 0.1 s fade gives 0.25.
  const float t = colors.fadeDuration > 0.0f ? std::min(1.0f, fadeElapsed_ / colors.fadeDuration) : 1.0f;
  // The tint is written on each update, even after the fade has ended, so a tint set elsewhere on
  // this graphic does not last.
  if (transition == Transition::ColorTint && targetGraphic) targetGraphic->SetTint(glm::mix(fadeFrom_, fadeTo_, t));
}

void Selectable::StartFade(glm::vec4 target, bool instant) {
  // Starting from the tint on show lets a fade that interrupts another continue without a jump in
  // colour.
  fadeFrom_ = instant || !targetGraphic ? target : targetGraphic->tint();
  fadeTo_ = target;
  fadeElapsed_ = 0.0f;
  if (instant && transition == Transition::ColorTint && targetGraphic) targetGraphic->SetTint(target);
}

glm::vec4 Selectable::StateColor(SelectionState state) const {
  glm::vec4 c = colors.normalColor;
  switch (state) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  // The multiplier scales alpha as well as the colour, and the clamp holds results such as 0.8 * 2
  // to 1.
  return glm::clamp(c * colors.colorMultiplier, glm::vec4(0.0f), glm::vec4(1.0f));
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Entity* e = &entity(); e; e = e->parent()) {
    const auto* group = e->Get<CanvasGroup>();
    // One blocking group anywhere above is enough; a group nearer the control cannot lift it.
    if (group && group->isActiveAndEnabled() && !group->interactable) return false;
  }
  return true;
}

bool Selectable::IsHovered() const {
  const auto* events = Engine::Current().FindSystem<EventSystem>();
  return events && events->hovered() == &entity();
}

bool Selectable::IsPressed() const {
  const auto* events = Engine::Current().FindSystem<EventSystem>();
  // The pointer's present position is not tested, so the control stays pressed when the pointer
  // slides off it with the button held.
  return events && events->pressTarget(0) == &entity() && Input::GetMouseButton(0);
}

SelectionState Selectable::currentState() const {
  // The order sets the priority: a control that is not interactable shows Disabled even while it
  // is pressed or hovered.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (IsHovered()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}
