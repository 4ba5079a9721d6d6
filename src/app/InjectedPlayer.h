#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

class Component;

class Entity;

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
  // The shooter's two buttons: with the pointer captured for mouse look, the mouse's left
  // (fire) and right (zoom toggle) buttons; otherwise a finger on the on-screen control.
  void Fire();
  void ToggleZoom();
  // Moves the pointer onto the button and taps there; false when no such control is
  // on screen.
  bool Press(const Entity& element);
  // Presses the on-screen control whose click calls `operation` (e.g. "MainMenu").
  bool PressControlCalling(std::string_view operation);

 private:
  KeyCode keyToRelease_ = KeyCode::None;
  int buttonToRelease_ = -1;
};

// Shown: active, every canvas above it drawn (a hidden panel keeps its entities active and
// turns its canvas off), and its middle inside the window (a page slid aside is not).
bool OnScreen(const Component& element);

// The on-screen element whose press calls `operation` through the listeners written in the
// scene (a button's click, an on-screen control's press), shown and usable; null when
// there is none.
Entity* FindControlCalling(std::string_view operation);
