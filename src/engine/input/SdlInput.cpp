/*
 * Translates SDL events into Input's Inject calls and applies the game's text input and pointer
 * capture wishes to SDL. The one-argument Feed finds the window sizes and passes them to the other
 * Feed, which converts coordinates and dispatches by event type. Open controllers are kept in a
 * process-wide map, while the finger driving the pointer is stored in the current engine's
 * InputSystem. StartGamepads must succeed before StopGamepads has anything to do.
 */
#include "engine/input/SdlInput.h"

#include <map>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace {

// Scales window points to pixels and flips y. For an 800x600 point window with 1600x1200 pixels
// the scale is 2, so point (100, 50) becomes pixel (200, 1100).
struct Mapping {
  glm::vec2 scale;
  float pixelHeight;
  glm::vec2 FromPoints(float x, float y) const { return {x * scale.x, pixelHeight - y * scale.y}; }
};

// Which finger drives the pointer is the current engine's input state.
InputSystem::TouchPointer& Touch() { return Engine::Current().System<InputSystem>().touchPointer; }

// SDL numbers the middle button before the right one, so the values cannot simply be shifted.
// Extra buttons give -1, which Feed uses to drop the event.
int ButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// The game controllers SDL has reported, by joystick instance id.
std::map<SDL_JoystickID, SDL_GameController*>& Gamepads() {
  // Owns the open handles: each entry is closed by CloseGamepad or StopGamepads before it is
  // removed.
  static std::map<SDL_JoystickID, SDL_GameController*> open;
  return open;
}
bool gamepadsStarted = false;

GamepadButton ButtonFromSdl(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return GamepadButton::None;
  }
}

// SDL's axes run -32768..32767 with y down; Input's sticks run -1..1 with y up.
void FeedGamepadAxis(const SDL_ControllerAxisEvent& axis) {
  // Dividing by 32767 makes full positive travel exactly 1. The other end, -32768, lands just
  // below -1 and is clamped when queued.
  const float value = static_cast<float>(axis.value) / 32767.0f;
  switch (axis.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: Input::InjectGamepadAxis(GamepadAxis::LeftX, value); break;
    case SDL_CONTROLLER_AXIS_LEFTY: Input::InjectGamepadAxis(GamepadAxis::LeftY, -value); break;
    case SDL_CONTROLLER_AXIS_RIGHTX: Input::InjectGamepadAxis(GamepadAxis::RightX, value); break;
    case SDL_CONTROLLER_AXIS_RIGHTY: Input::InjectGamepadAxis(GamepadAxis::RightY, -value); break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: Input::InjectGamepadAxis(GamepadAxis::LeftTrigger, value); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: Input::InjectGamepadAxis(GamepadAxis::RightTrigger, value); break;
    default: break;
  }
}

void OpenGamepad(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Info(std::string("Input: a game controller could not be opened: ") + SDL_GetError());
    return;
  }
  // The device index can change as pads come and go, so the map is keyed by the instance id, which
  // removal events carry.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // When the pad is already in the map, emplace keeps the first handle, and the close only
  // balances the extra open, since SDL counts opens per pad.
  if (!Gamepads().emplace(id, pad).second) {
    SDL_GameControllerClose(pad);  // SDL reports a pad again after it was opened
    return;
  }
  const char* name = SDL_GameControllerName(pad);
  // SDL may return a null name, which must not be appended to a std::string.
  Log::Info(std::string("Input: game controller \"") + (name ? name : "unnamed") + "\" connected");
}

// A pad that goes leaves nothing held.
void CloseGamepad(SDL_JoystickID id) {
  auto it = Gamepads().find(id);
  // A removal for a pad that was never opened changes nothing.
  if (it == Gamepads().end()) return;
  SDL_GameControllerClose(it->second);
  Gamepads().erase(it);
  // No record is kept of which pad holds what, so every button and axis is reset. Releases for
  // buttons that are already up produce no edge.
  for (int b = 1; b < kGamepadButtonCount; ++b) Input::InjectGamepadButton(static_cast<GamepadButton>(b), false);
  for (int a = 0; a < kGamepadAxisCount; ++a) Input::InjectGamepadAxis(static_cast<GamepadAxis>(a), 0.0f);
}

void FeedKey(const SDL_KeyboardEvent& key) {
  // Auto-repeat is not a new press, so it stays out of the queue.
  if (key.repeat) return;
  KeyCode code = SdlInput::KeyFromScancode(key.keysym.scancode);
  if (code != KeyCode::None) Input::InjectKey(code, key.type == SDL_KEYDOWN);
}

void FeedFinger(const SDL_TouchFingerEvent& finger, glm::vec2 pixels) {
  // Touches that SDL makes up from the mouse are dropped, as the mouse events already drive the
  // pointer.
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;
  // Finger positions run 0..1 with y down. On a 1280x720 surface, (0.25, 0.25) becomes (320, 540).
  const glm::vec2 at{finger.x * pixels.x, (1.0f - finger.y) * pixels.y};
  InputSystem::TouchPointer& touch = Touch();
  if (finger.type == SDL_FINGERDOWN && !touch.down) {
    touch.down = true;
    touch.finger = finger.fingerId;
    // The move is queued before the press so the press is applied with the pointer already under
    // the finger.
    Input::InjectPointerMove(at);
    Input::InjectPointerButton(0, true);
    return;
  }
  // Other fingers are ignored while one drives the pointer. After a focus loss clears the flag,
  // the old finger's remaining events are ignored too.
  if (!touch.down || finger.fingerId != touch.finger) return;
  Input::InjectPointerMove(at);
  // The final position has already been queued, so the release happens where the finger lifted.
  if (finger.type == SDL_FINGERUP) {
    touch.down = false;
    Input::InjectPointerButton(0, false);
  }
}

}  // namespace

void SdlInput::Feed(const SDL_Event& event, glm::ivec2 windowPoints, glm::ivec2 windowPixels) {
  // At least one point each way, so a window of zero size does not cause a division by zero.
  const glm::vec2 points = glm::max(glm::vec2(windowPoints), glm::vec2(1.0f));
  const Mapping map{glm::vec2(windowPixels) / points, static_cast<float>(windowPixels.y)};
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: FeedKey(event.key); break;
    case SDL_TEXTINPUT: Input::InjectText(event.text.text); break;
    case SDL_MOUSEMOTION:
      // SDL also reports touches as mouse events under this id; FeedFinger handles the real ones.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::InjectPointerMove(map.FromPoints(event.motion.x, event.motion.y));
      // Relative motion is scaled and has its y negated, but unlike a position it is not offset by
      // the window height.
      Input::InjectLookDelta({event.motion.xrel * map.scale.x, -event.motion.yrel * map.scale.y});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Buttons without an index are dropped before the move, so they leave the pointer alone too.
      if (event.button.which == SDL_TOUCH_MOUSEID || ButtonIndex(event.button.button) < 0) break;
      Input::InjectPointerMove(map.FromPoints(event.button.x, event.button.y));
      Input::InjectPointerButton(ButtonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // With flipped (natural) scrolling SDL reports opposite signs, so multiplying by -1 restores
      // the usual direction. The precise values keep fractions of a notch.
      Input::InjectScroll(glm::vec2(event.wheel.preciseX, event.wheel.preciseY) *
                          (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: FeedFinger(event.tfinger, glm::vec2(windowPixels)); break;
    // For an added device `which` is a device index, but for a removed one it is the instance id,
    // hence the different parameters of the two functions.
    case SDL_CONTROLLERDEVICEADDED: OpenGamepad(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: CloseGamepad(event.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION: FeedGamepadAxis(event.caxis); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Input::InjectGamepadButton(ButtonFromSdl(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases that happen while another window has focus may never arrive, so everything held
        // is let go now. Clearing the finger lets the next touch take over the pointer.
        Touch().down = false;
        Input::ReleaseAll();
      }
      break;
    default: break;
  }
}

void SdlInput::Feed(const SDL_Event& event) {
  uint32_t windowId = 0;
  // SDL_Event is a union, so the window id must be read through the member that matches the type.
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: windowId = event.key.windowID; break;
    case SDL_TEXTINPUT: windowId = event.text.windowID; break;
    case SDL_MOUSEMOTION: windowId = event.motion.windowID; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: windowId = event.button.windowID; break;
    case SDL_MOUSEWHEEL: windowId = event.wheel.windowID; break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: windowId = event.tfinger.windowID; break;
    case SDL_WINDOWEVENT: windowId = event.window.windowID; break;
    default: break;
  }
  // Without a window both sizes stay 1x1, giving a scale of 1.
  glm::ivec2 points{1, 1}, pixels{1, 1};
  // Events with no window id, such as those from controllers, fall back to the window under the
  // mouse; controller handling does not use the sizes.
  SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : SDL_GetMouseFocus();
  if (window) {
    SDL_GetWindowSize(window, &points.x, &points.y);
    SDL_GetWindowSizeInPixels(window, &pixels.x, &pixels.y);
  }
  Feed(event, points, pixels);
}

void SdlInput::SyncTextInput() {
  const bool wanted = Input::textInputRequested();
  // Compared with SDL's actual state, so calling this each frame starts or stops text input only
  // on a change.
  if (wanted && !SDL_IsTextInputActive()) SDL_StartTextInput();
  if (!wanted && SDL_IsTextInputActive()) SDL_StopTextInput();
}

void SdlInput::SyncPointerCapture() {
  // A video driver without relative mode keeps a plain pointer: refused once, asked again
  // only after the game has let go of the pointer.
  static bool refused = false;
  const bool wanted = Input::pointerCaptured();
  if (!wanted) refused = false;
  // Nothing is done when SDL already matches the wish, or while an earlier refusal stands.
  if (refused || wanted == (SDL_GetRelativeMouseMode() == SDL_TRUE)) return;
  // Only a failure to turn capture on is remembered and logged; a failure to turn it off is tried
  // again on the next call.
  if (SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE) != 0 && wanted) {
    refused = true;
    Log::Info(std::string("Input: the pointer cannot be captured: ") + SDL_GetError());
  }
}

void SdlInput::StartGamepads() {
  if (gamepadsStarted) return;
  // On failure the flag stays false, so a later call tries again.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Info(std::string("Input: no game controllers: ") + SDL_GetError());
    return;
  }
  gamepadsStarted = true;  // SDL now reports every connected pad as added
}

void SdlInput::StopGamepads() {
  if (!gamepadsStarted) return;
  // Handles are closed before the subsystem that owns them shuts down. Clearing the map lets pads
  // be registered afresh after a restart.
  for (auto& [id, pad] : Gamepads()) SDL_GameControllerClose(pad);
  Gamepads().clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  gamepadsStarted = false;
}

KeyCode SdlInput::KeyFromScancode(int scancode) {
  // Both enums list the letters in unbroken alphabetical order, so an offset is enough: D is 3
  // past A in each. Reordering the letters, digits 1 to 9 or function keys in KeyCode would break
  // these ranges.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (scancode - SDL_SCANCODE_F1));
  }
  switch (scancode) {
    // SDL places 0 after 9 while KeyCode places it before 1, so it cannot join the digit range
    // above.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    // Keypad Enter shares Return's slot, so game code cannot tell the two apart.
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    // The Android back key arrives as this scancode and acts as Escape.
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_INSERT: return KeyCode::Insert;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_MINUS: return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
    case SDL_SCANCODE_COMMA: return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD: return KeyCode::Period;
    case SDL_SCANCODE_SLASH: return KeyCode::Slash;
    // Any other key becomes None, which FeedKey does not inject.
    default: return KeyCode::None;
  }
}
