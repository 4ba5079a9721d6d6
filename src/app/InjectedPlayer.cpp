/*
 * Injects key, button, pointer and look input, and finds the shown control that calls a given
 * operation. A tap presses at once and notes what to let go; BeginFrame releases it on the next
 * frame. There is one slot for a key and one for a button, so a frame has room for one tap of
 * each. PressControlCalling joins the two halves: it finds the control, then Press moves the
 * pointer there and taps.
 */
#include "app/InjectedPlayer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kits/controls/ControlButtons.h"

void InjectedPlayer::BeginFrame() {
  if (keyToRelease_ != KeyCode::None) Input::InjectKey(keyToRelease_, false);
  if (buttonToRelease_ >= 0) Input::InjectPointerButton(buttonToRelease_, false);
  // Emptied so that the release is sent once and not again on each later frame.
  keyToRelease_ = KeyCode::None;
  buttonToRelease_ = -1;
}

void InjectedPlayer::TapKey(KeyCode key) {
  Input::InjectKey(key, true);
  keyToRelease_ = key;
}

// Nothing is noted for release here: the button stays down until the caller passes false.
void InjectedPlayer::HoldButton(int button, bool down) { Input::InjectPointerButton(button, down); }

void InjectedPlayer::TapButton(int button) {
  Input::InjectPointerButton(button, true);
  buttonToRelease_ = button;
}

void InjectedPlayer::Look(glm::vec2 delta) { Input::InjectLookDelta(delta); }

void InjectedPlayer::Fire() {
  if (Input::pointerCaptured()) TapButton(0);
  else if (const FireControl* control = FindObjectOfType<FireControl>()) Press(control->entity());
}

void InjectedPlayer::ToggleZoom() {
  if (Input::pointerCaptured()) TapButton(1);
  else if (const ZoomControl* control = FindObjectOfType<ZoomControl>()) Press(control->entity());
}

bool InjectedPlayer::Press(const Entity& element) {
  // A pointer captured for mouse look is the game's: a panel that has just frozen the world
  // gets it back on the frame after.
  // One finger: a tap still held (released next frame) is not dragged elsewhere.
  if (Input::pointerCaptured() || buttonToRelease_ >= 0) return false;
  const RectTransform* rect = element.Get<RectTransform>();
  if (!rect || rect->screenRect().width() <= 0.0f || rect->screenRect().height() <= 0.0f) return false;
  // The move goes in before the press, so the button goes down on the element and not where the
  // pointer was before.
  Input::InjectPointerMove(rect->screenRect().center());
  TapButton(0);
  return true;
}

bool InjectedPlayer::PressControlCalling(std::string_view operation) {
  const Entity* element = FindControlCalling(operation);
  return element && Press(*element);
}

bool OnScreen(const Component& element) {
  if (!element.isActiveAndEnabled()) return false;
  bool underCanvas = false;
  // Climbs from the element itself to the root: one disabled canvas on the way hides it, and an
  // element under no canvas does not count as shown.
  for (const Entity* e = &element.entity(); e; e = e->parent()) {
    if (const Canvas* canvas = e->Get<Canvas>()) {
      if (!canvas->enabled()) return false;
      underCanvas = true;
    }
  }
  const RectTransform* rect = element.entity().Get<RectTransform>();
  if (!underCanvas || !rect) return false;
  const glm::vec2 window = Engine::Current().System<RenderSystem>().screenSize();
  return UiRect{{0.0f, 0.0f}, window}.Contains(rect->screenRect().center());
}

namespace {

bool Calls(const std::vector<SceneListener>& listeners, std::string_view operation) {
  return std::any_of(listeners.begin(), listeners.end(), [&](const auto& l) { return l.operation == operation; });
}

}  // namespace

// Buttons are searched before screen controls, so a button wins when both call the operation;
// within each kind the first match is taken.
Entity* FindControlCalling(std::string_view operation) {
  for (Button* button : FindObjectsOfType<Button>()) {
    if (OnScreen(*button) && button->IsInteractable() && Calls(button->onClick.listeners, operation)) {
      return &button->entity();
    }
  }
  for (ScreenControl* control : FindObjectsOfType<ScreenControl>()) {
    if (OnScreen(*control) && Calls(control->onPressed.listeners, operation)) {
      return &control->entity();
    }
  }
  return nullptr;
}
