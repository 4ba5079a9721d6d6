#pragma once

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

union SDL_Event;

// Translates SDL events into Input's inject calls, the same path tests and the
// autoplay player use. SDL reports window points with y down; Input works in
// drawable pixels with y up, so the window's size in points and in pixels map
// one onto the other. Touch drives the pointer with its first finger (button 0);
// SDL's own mouse-from-touch and touch-from-mouse copies are ignored. Game
// controllers come through SDL's game-controller API: each one is opened when SDL
// reports it and read as one pad.
class SdlInput {
 public:
  static void Feed(const SDL_Event& event, glm::ivec2 windowPoints, glm::ivec2 windowPixels);
  // Sizes taken from the event's window.
  static void Feed(const SDL_Event& event);
  // Starts or stops SDL text input (the on-screen keyboard) to match what the
  // focused text field asks for. Called by the frame loop once a frame.
  static void SyncTextInput();
  // Switches SDL's relative mouse mode to match Input::pointerCaptured(). Called by the
  // frame loop once a frame.
  static void SyncPointerCapture();
  // Starts and stops SDL's game-controller subsystem for a windowed run.
  static void StartGamepads();
  static void StopGamepads();
  static KeyCode KeyFromScancode(int scancode);
};
