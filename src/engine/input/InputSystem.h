#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

// Holds the keyboard, pointer, look and game-controller state the game reads through `Input`.
// Injected events (from the window or from a test or autoplay player) queue up
// and are applied in order at the start of the next frame. A key or button
// changes at most once per frame, so a press and release between two frames
// reads as Down on one frame and Up on the next: no transition is ever lost.
class InputSystem : public EngineSystem {
 public:
  static constexpr int kPointerButtons = 3;

  InputSystem();
  int Order() const override { return -1000; }
  void PreUpdate() override;

  void QueueKey(KeyCode key, bool down);
  void QueuePointerMove(glm::vec2 position);
  void QueuePointerButton(int button, bool down);
  void QueueLookDelta(glm::vec2 delta);
  void QueueScroll(glm::vec2 notches);
  void QueueText(std::string_view text);
  void QueueGamepadButton(GamepadButton button, bool down);
  // A stick or trigger position; a trigger also moves its button past half its travel.
  void QueueGamepadAxis(GamepadAxis axis, float value);
  // Queues the release of every held key and button and the rest of every stick and
  // trigger (the window lost focus).
  void QueueReleaseAll();

  bool Key(KeyCode key) const { return Held(KeySlot(key)); }
  bool KeyDown(KeyCode key) const { return Valid(KeySlot(key)) && down_[KeySlot(key)]; }
  bool KeyUp(KeyCode key) const { return Valid(KeySlot(key)) && up_[KeySlot(key)]; }
  bool Button(int button) const { return Held(ButtonSlot(button)); }
  bool ButtonDown(int button) const { return Valid(ButtonSlot(button)) && down_[ButtonSlot(button)]; }
  bool ButtonUp(int button) const { return Valid(ButtonSlot(button)) && up_[ButtonSlot(button)]; }
  bool GamepadHeld(GamepadButton b) const { return Held(GamepadSlot(b)); }
  bool GamepadDown(GamepadButton b) const { return Valid(GamepadSlot(b)) && down_[GamepadSlot(b)]; }
  bool GamepadUp(GamepadButton b) const { return Valid(GamepadSlot(b)) && up_[GamepadSlot(b)]; }
  float GamepadAxisValue(GamepadAxis axis) const;
  bool AnyKeyDown() const { return down_.any(); }
  glm::vec2 pointerPosition() const { return pointer_; }
  glm::vec2 lookDelta() const { return lookDelta_; }
  glm::vec2 scrollDelta() const { return scrollDelta_; }
  const std::string& text() const { return frameText_; }
  float Axis(std::string_view name);

  // The finger that drives the pointer on a touch screen, while one is down.
  struct TouchPointer {
    int64_t finger = 0;
    bool down = false;
  };

  float lookSensitivity = 0.1f;
  bool textInputRequested = false;
  bool pointerCaptured = false;
  TouchPointer touchPointer;

 private:
  static constexpr int kSlots = kKeyCodeCount + kPointerButtons + kGamepadButtonCount;
  enum class EventKind { Slot, Move, Look, Scroll, Text, Axis };
  struct Event {
    EventKind kind;
    int slot = 0;
    bool down = false;
    glm::vec2 value{0.0f};
    size_t textLength = 0;
  };
  static int KeySlot(KeyCode key) { return static_cast<int>(key); }
  static int ButtonSlot(int button) { return button >= 0 && button < kPointerButtons ? kKeyCodeCount + button : -1; }
  static int GamepadSlot(GamepadButton b) {
    const int i = static_cast<int>(b);
    return i > 0 && i < kGamepadButtonCount ? kKeyCodeCount + kPointerButtons + i : -1;
  }
  // The button a trigger axis drives, or -1 for a stick axis.
  static int TriggerSlot(int axis);
  static bool Valid(int slot) { return slot > 0 && slot < kSlots; }
  bool Held(int slot) const { return Valid(slot) && held_[slot]; }
  bool ApplyUntilConflict(const Event& event, std::bitset<kSlots>& changed, size_t& textAt);
  float KeyAxis(KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) const;
  // The keys' value, else the stick's once it leaves its dead zone.
  float StickOr(float keys, GamepadAxis stick) const;

  std::vector<Event> queue_;
  std::string queuedText_;
  std::bitset<kSlots> held_;
  std::bitset<kSlots> heldQueued_;  // the state once every queued event is applied
  std::bitset<kSlots> down_;
  std::bitset<kSlots> up_;
  glm::vec2 pointer_{0.0f};
  glm::vec2 lookDelta_{0.0f};
  glm::vec2 scrollDelta_{0.0f};
  std::array<float, kGamepadAxisCount> axes_{};
  std::array<float, kGamepadAxisCount> axesQueued_{};
  std::string frameText_;
  std::set<std::string, std::less<>> unknownAxes_;
};
