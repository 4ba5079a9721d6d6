#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/input/KeyCode.h"

// Calls `onPressed` on the frame `key` goes down, so scene files can wire keys
// (the back key closing a panel, say) without code.
class KeyTrigger : public Component {
 public:
  KeyCode key = KeyCode::Escape;
  SceneEvent onPressed;

  static void Reflect(TypeBuilder<KeyTrigger>& t);
  void Update() override;
};
