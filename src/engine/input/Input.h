#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

// What the player does this frame, as game code reads it: keys, the pointer
// (mouse or first finger; pixels, origin bottom-left, y up; button 0 is the left
// button or the finger), axes and typed text. Everything that feeds input (the
// window, tests, the autoplay player) goes through the Inject calls; what is
// injected between two frames shows on the next frame.
//
// Axes: "Horizontal" (A/D, left/right arrows), "Vertical" (S/W, down/up arrows),
// each -1, 0 or 1 from the keys, else the game controller's left stick once it
// leaves its dead zone; "Mouse X" and "Mouse Y", this frame's look delta times
// `lookSensitivity` (y up).
//
// Game controllers (any number, read as one): buttons with the same per-frame
// edges as keys, sticks and triggers as axes.
//
// Pointer capture: game code asks for the pointer while mouse look is wanted; the
// window then hides the cursor and reports only relative motion (look deltas). A
// captured pointer is the game's, not the UI's: the event system leaves it alone.
class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);  // only on the frame the key went down
  static bool GetKeyUp(KeyCode key);    // only on the frame the key went up
  static bool anyKeyDown();

  static glm::vec2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // This frame's mouse wheel movement in notches: y up is away from the player, x right.
  static glm::vec2 mouseScrollDelta();

  static bool GetGamepadButton(GamepadButton button);
  static bool GetGamepadButtonDown(GamepadButton button);
  static bool GetGamepadButtonUp(GamepadButton button);
  static float GetGamepadAxis(GamepadAxis axis);

  static float GetAxis(std::string_view name);
  // This frame's relative pointer motion in pixels (y up), before any sensitivity.
  static glm::vec2 lookDelta();
  static float lookSensitivity();
  static void SetLookSensitivity(float sensitivity);

  // UTF-8 text typed this frame.
  static const std::string& inputString();
  // Asked for by focused text fields: the window then shows the on-screen keyboard.
  static void RequestTextInput(bool wanted);
  static bool textInputRequested();
  static void CapturePointer(bool captured);
  static bool pointerCaptured();

  static void InjectKey(KeyCode key, bool down);
  static void InjectPointerMove(glm::vec2 position);
  static void InjectPointerButton(int button, bool down);
  static void InjectLookDelta(glm::vec2 delta);
  static void InjectScroll(glm::vec2 notches);
  static void InjectText(std::string_view utf8);
  static void InjectGamepadButton(GamepadButton button, bool down);
  static void InjectGamepadAxis(GamepadAxis axis, float value);
  // Releases every held key and button and centres every stick and trigger (the window lost focus).
  static void ReleaseAll();
};
