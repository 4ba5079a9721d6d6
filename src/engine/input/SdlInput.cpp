#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace {

struct Mapping {
  glm::vec2 scale;
  float pixelHeight;
  glm::vec2 FromPoints(float x, float y) const { return {x * scale.x, pixelHeight - y * scale.y}; }
};

// Which finger drives the pointer is the current engine's input state.
InputSystem::TouchPointer& Touch() { return Engine::Current().System<InputSystem>().touchPointer; }

int ButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

void FeedKey(const SDL_KeyboardEvent& key) {
  if (key.repeat) return;
  KeyCode code = SdlInput::KeyFromScancode(key.keysym.scancode);
  if (code != KeyCode::None) Input::InjectKey(code, key.type == SDL_KEYDOWN);
}

void FeedFinger(const SDL_TouchFingerEvent& finger, glm::vec2 pixels) {
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;
  const glm::vec2 at{finger.x * pixels.x, (1.0f - finger.y) * pixels.y};
  InputSystem::TouchPointer& touch = Touch();
  if (finger.type == SDL_FINGERDOWN && !touch.down) {
    touch.down = true;
    touch.finger = finger.fingerId;
    Input::InjectPointerMove(at);
    Input::InjectPointerButton(0, true);
    return;
  }
  if (!touch.down || finger.fingerId != touch.finger) return;
  Input::InjectPointerMove(at);
  if (finger.type == SDL_FINGERUP) {
    touch.down = false;
    Input::InjectPointerButton(0, false);
  }
}

}  // namespace

void SdlInput::Feed(const SDL_Event& event, glm::ivec2 windowPoints, glm::ivec2 windowPixels) {
  const glm::vec2 points = glm::max(glm::vec2(windowPoints), glm::vec2(1.0f));
  const Mapping map{glm::vec2(windowPixels) / points, static_cast<float>(windowPixels.y)};
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: FeedKey(event.key); break;
    case SDL_TEXTINPUT: Input::InjectText(event.text.text); break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      Input::InjectPointerMove(map.FromPoints(event.motion.x, event.motion.y));
      Input::InjectLookDelta({event.motion.xrel * map.scale.x, -event.motion.yrel * map.scale.y});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || ButtonIndex(event.button.button) < 0) break;
      Input::InjectPointerMove(map.FromPoints(event.button.x, event.button.y));
      Input::InjectPointerButton(ButtonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      Input::InjectScroll(glm::vec2(event.wheel.preciseX, event.wheel.preciseY) *
                          (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: FeedFinger(event.tfinger, glm::vec2(windowPixels)); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Touch().down = false;
        Input::ReleaseAll();
      }
      break;
    default: break;
  }
}

void SdlInput::Feed(const SDL_Event& event) {
  uint32_t windowId = 0;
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
  glm::ivec2 points{1, 1}, pixels{1, 1};
  SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : SDL_GetMouseFocus();
  if (window) {
    SDL_GetWindowSize(window, &points.x, &points.y);
    SDL_GetWindowSizeInPixels(window, &pixels.x, &pixels.y);
  }
  Feed(event, points, pixels);
}

void SdlInput::SyncTextInput() {
  const bool wanted = Input::textInputRequested();
  if (wanted && !SDL_IsTextInputActive()) SDL_StartTextInput();
  if (!wanted && SDL_IsTextInputActive()) SDL_StopTextInput();
}

KeyCode SdlInput::KeyFromScancode(int scancode) {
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
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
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
    default: return KeyCode::None;
  }
}
