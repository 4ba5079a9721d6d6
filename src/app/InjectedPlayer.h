#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

class Button;

// The autoplay player's hands: everything it does goes through the same input calls a
// person's keys, mouse and fingers make. A tap (key or button) is pressed on one frame and
// released on the next, so the game sees a whole press and release.
class InjectedPlayer {
 public:
  // Call once at the start of each frame, before anything else is injected: releases the
  // taps made on the frame before.
  void BeginFrame();

  void TapKey(KeyCode key);
  void HoldButton(int button, bool down);
  void TapButton(int button);
  void Look(glm::vec2 delta);
  // Moves the pointer onto the button and taps there; false when no such control is
  // on screen.
  bool Press(const Button& button);
  // Presses the on-screen control whose click calls `operation` (e.g. "MainMenu").
  bool PressControlCalling(std::string_view operation);

 private:
  KeyCode keyToRelease_ = KeyCode::None;
  int buttonToRelease_ = -1;
};

// The active, interactable, on-screen button whose click listeners (as written in the
// scene) call `operation`; null when there is none.
Button* FindControlCalling(std::string_view operation);
