#include "app/InjectedPlayer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "kits/controls/ControlButtons.h"
#include "kits/controls/ControlVisibility.h"

void InjectedPlayer::BeginFrame() {
  if (keyToRelease_ != KeyCode::None) Input::InjectKey(keyToRelease_, false);
  if (buttonToRelease_ >= 0) Input::InjectPointerButton(buttonToRelease_, false);
  keyToRelease_ = KeyCode::None;
  buttonToRelease_ = -1;
}

void InjectedPlayer::TapKey(KeyCode key) {
  Input::InjectKey(key, true);
  keyToRelease_ = key;
}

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
  const RectTransform* rect = element.Get<RectTransform>();
  if (!rect || rect->screenRect().width() <= 0.0f || rect->screenRect().height() <= 0.0f) return false;
  Input::InjectPointerMove(rect->screenRect().center());
  TapButton(0);
  return true;
}

bool InjectedPlayer::PressControlCalling(std::string_view operation) {
  const Entity* element = FindControlCalling(operation);
  return element && Press(*element);
}

namespace {

bool Calls(const std::vector<SceneListener>& listeners, std::string_view operation) {
  return std::any_of(listeners.begin(), listeners.end(), [&](const auto& l) { return l.operation == operation; });
}

}  // namespace

Entity* FindControlCalling(std::string_view operation) {
  for (Button* button : FindObjectsOfType<Button>()) {
    if (button->enabled() && button->IsInteractable() && Calls(button->onClick.listeners, operation)) {
      return &button->entity();
    }
  }
  for (ScreenControl* control : FindObjectsOfType<ScreenControl>()) {
    if (control->enabled() && IsControlShown(*control) && Calls(control->onPressed.listeners, operation)) {
      return &control->entity();
    }
  }
  return nullptr;
}
