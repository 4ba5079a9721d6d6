#include "app/InjectedPlayer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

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

bool InjectedPlayer::Press(const Button& button) {
  const RectTransform* rect = button.entity().Get<RectTransform>();
  if (!rect || rect->screenRect().width() <= 0.0f || rect->screenRect().height() <= 0.0f) return false;
  Input::InjectPointerMove(rect->screenRect().center());
  TapButton(0);
  return true;
}

bool InjectedPlayer::PressControlCalling(std::string_view operation) {
  const Button* button = FindControlCalling(operation);
  return button && Press(*button);
}

Button* FindControlCalling(std::string_view operation) {
  for (Button* button : FindObjectsOfType<Button>()) {
    if (!button->enabled() || !button->IsInteractable()) continue;
    const auto& listeners = button->onClick.listeners;
    if (std::any_of(listeners.begin(), listeners.end(), [&](const auto& l) { return l.operation == operation; })) {
      return button;
    }
  }
  return nullptr;
}
