/*
 * Forwards static calls to the InputSystem of the current engine and holds no state itself. Reads
 * return what that system's last PreUpdate published, while the Inject calls and ReleaseAll only
 * add to its queue, so an injected event is invisible until the next PreUpdate. Look sensitivity,
 * the text input request and pointer capture skip the queue and change at once.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace {
// Looked up anew on each call, so after the current engine changes, reads and injections go to the
// new engine's input state.
InputSystem& System() { return Engine::Current().System<InputSystem>(); }
}  // namespace

bool Input::GetKey(KeyCode key) { return System().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return System().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return System().KeyUp(key); }
// Covers mouse and gamepad buttons too, since they share one set of down flags with the keys.
bool Input::anyKeyDown() { return System().AnyKeyDown(); }

glm::vec2 Input::mousePosition() { return System().pointerPosition(); }
// Buttons other than 0, 1 and 2 read as not held.
bool Input::GetMouseButton(int button) { return System().Button(button); }
bool Input::GetMouseButtonDown(int button) { return System().ButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return System().ButtonUp(button); }
glm::vec2 Input::mouseScrollDelta() { return System().scrollDelta(); }

bool Input::GetGamepadButton(GamepadButton button) { return System().GamepadHeld(button); }
bool Input::GetGamepadButtonDown(GamepadButton button) { return System().GamepadDown(button); }
bool Input::GetGamepadButtonUp(GamepadButton button) { return System().GamepadUp(button); }
float Input::GetGamepadAxis(GamepadAxis axis) { return System().GamepadAxisValue(axis); }

float Input::GetAxis(std::string_view name) { return System().Axis(name); }
// Raw pixels; GetAxis("Mouse X") and GetAxis("Mouse Y") give the same motion times the
// sensitivity.
glm::vec2 Input::lookDelta() { return System().lookDelta(); }
float Input::lookSensitivity() { return System().lookSensitivity; }
void Input::SetLookSensitivity(float sensitivity) { System().lookSensitivity = sensitivity; }

// The reference is to the system's own per-frame buffer, which the next PreUpdate clears, so copy
// the text to keep it longer.
const std::string& Input::inputString() { return System().text(); }
void Input::RequestTextInput(bool wanted) { System().textInputRequested = wanted; }
bool Input::textInputRequested() { return System().textInputRequested; }
// Only records the wish; SdlInput::SyncPointerCapture later applies it to the window.
void Input::CapturePointer(bool captured) { System().pointerCaptured = captured; }
bool Input::pointerCaptured() { return System().pointerCaptured; }

void Input::InjectKey(KeyCode key, bool down) { System().QueueKey(key, down); }
void Input::InjectPointerMove(glm::vec2 position) { System().QueuePointerMove(position); }
void Input::InjectPointerButton(int button, bool down) { System().QueuePointerButton(button, down); }
void Input::InjectLookDelta(glm::vec2 delta) { System().QueueLookDelta(delta); }
void Input::InjectScroll(glm::vec2 notches) { System().QueueScroll(notches); }
void Input::InjectText(std::string_view utf8) { System().QueueText(utf8); }
void Input::InjectGamepadButton(GamepadButton button, bool down) { System().QueueGamepadButton(button, down); }
void Input::InjectGamepadAxis(GamepadAxis axis, float value) { System().QueueGamepadAxis(axis, value); }
void Input::ReleaseAll() { System().QueueReleaseAll(); }
