/*
 * Turns a queue of input events into per-frame state. The Queue methods check and append events,
 * and PreUpdate drains them in order into held state, down and up edges, motion sums and text,
 * which the getters then read. Keys, pointer buttons and gamepad buttons share one slot numbering,
 * so one set of bitsets serves all three. A second set of held flags and axis values runs ahead of
 * the applied one, showing how things will stand once the queue is empty.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace {
// A trigger counts as a held button past half its travel.
constexpr float kTriggerHeld = 0.5f;
// Sticks rest a little off centre; the movement axes ignore them inside this.
constexpr float kStickDeadZone = 0.25f;
}  // namespace

InputSystem::InputSystem() {
  queue_.reserve(64);
  queuedText_.reserve(64);
  frameText_.reserve(64);
}

void InputSystem::QueueKey(KeyCode key, bool down) {
  const int slot = KeySlot(key);
  // KeyCode::None is slot 0, which Valid rejects, so unmapped keys never enter the queue.
  if (!Valid(slot)) return;
  queue_.push_back({EventKind::Slot, slot, down});
  // Updated at queue time so that QueueReleaseAll also releases a key whose press is still
  // waiting.
  heldQueued_[slot] = down;
}

void InputSystem::QueuePointerButton(int button, bool down) {
  const int slot = ButtonSlot(button);
  if (!Valid(slot)) return;
  queue_.push_back({EventKind::Slot, slot, down});
  heldQueued_[slot] = down;
}

void InputSystem::QueueGamepadButton(GamepadButton button, bool down) {
  const int slot = GamepadSlot(button);
  if (!Valid(slot)) return;
  queue_.push_back({EventKind::Slot, slot, down});
  heldQueued_[slot] = down;
}

void InputSystem::QueueGamepadAxis(GamepadAxis axis, float value) {
  const int index = static_cast<int>(axis);
  if (index < 0 || index >= kGamepadAxisCount) return;
  const int trigger = TriggerSlot(index);
  // NaN is caught first because std::clamp would pass it through. Triggers are limited to 0..1 and
  // sticks to -1..1.
  value = std::isnan(value) ? 0.0f : std::clamp(value, trigger >= 0 ? 0.0f : -1.0f, 1.0f);
  queue_.push_back({EventKind::Axis, index, false, {value, 0.0f}});
  axesQueued_[index] = value;
  // Mirrors the button change that ApplyUntilConflict will make for this trigger value; both must
  // use the same threshold.
  if (trigger >= 0) heldQueued_[trigger] = value > kTriggerHeld;
}

int InputSystem::TriggerSlot(int axis) {
  if (axis == static_cast<int>(GamepadAxis::LeftTrigger)) return GamepadSlot(GamepadButton::LeftTrigger);
  if (axis == static_cast<int>(GamepadAxis::RightTrigger)) return GamepadSlot(GamepadButton::RightTrigger);
  return -1;
}

float InputSystem::GamepadAxisValue(GamepadAxis axis) const {
  const int index = static_cast<int>(axis);
  return index >= 0 && index < kGamepadAxisCount ? axes_[index] : 0.0f;
}

void InputSystem::QueuePointerMove(glm::vec2 position) { queue_.push_back({EventKind::Move, 0, false, position}); }

void InputSystem::QueueLookDelta(glm::vec2 delta) { queue_.push_back({EventKind::Look, 0, false, delta}); }

void InputSystem::QueueScroll(glm::vec2 notches) { queue_.push_back({EventKind::Scroll, 0, false, notches}); }

void InputSystem::QueueText(std::string_view text) {
  if (text.empty()) return;
  queuedText_.append(text);
  // The bytes live in queuedText_ and the event keeps only their length, so text events must be
  // consumed in the order they were queued.
  queue_.push_back({EventKind::Text, 0, false, {}, text.size()});
}

void InputSystem::QueueReleaseAll() {
  for (int axis = 0; axis < kGamepadAxisCount; ++axis) {
    // Axes go first: zeroing a trigger also clears its queued held flag, so the slot loop below
    // does not queue a second release for it.
    if (axesQueued_[axis] != 0.0f) QueueGamepadAxis(static_cast<GamepadAxis>(axis), 0.0f);
  }
  for (int slot = 1; slot < kSlots; ++slot) {
    if (heldQueued_[slot]) {
      queue_.push_back({EventKind::Slot, slot, false});
      heldQueued_[slot] = false;
    }
  }
}

void InputSystem::PreUpdate() {
  // Edges, motion and text last one frame, so they are cleared before new events are applied. Held
  // state, axes and the pointer position carry over.
  down_.reset();
  up_.reset();
  lookDelta_ = glm::vec2(0.0f);
  scrollDelta_ = glm::vec2(0.0f);
  frameText_.clear();
  std::bitset<kSlots> changed;
  size_t applied = 0;
  size_t textAt = 0;
  while (applied < queue_.size() && ApplyUntilConflict(queue_[applied], changed, textAt)) ++applied;
  // The first refused event and everything behind it stay for later frames, which keeps the order.
  // With Space down, up, down queued from rest, three frames read Down, Up and Down.
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
  queuedText_.erase(0, textAt);
}

// Applies one queued event; false (leaving it queued) when its key or button has
// already changed this frame.
bool InputSystem::ApplyUntilConflict(const Event& event, std::bitset<kSlots>& changed, size_t& textAt) {
  switch (event.kind) {
    case EventKind::Slot:
      // An event that repeats the current state is used up without producing an edge.
      if (held_[event.slot] == event.down) return true;
      if (changed[event.slot]) return false;
      changed[event.slot] = true;
      held_[event.slot] = event.down;
      (event.down ? down_ : up_)[event.slot] = true;
      return true;
    case EventKind::Move: pointer_ = event.value; return true;
    case EventKind::Look: lookDelta_ += event.value; return true;
    case EventKind::Scroll: scrollDelta_ += event.value; return true;
    case EventKind::Axis: {
      const int trigger = TriggerSlot(event.slot);
      const bool held = event.value.x > kTriggerHeld;
      // Values of 0.6 then 0.2 in one frame press the trigger's button, then hold back the second
      // event. The refusal comes before the axis is written, so axis and button stay in step.
      if (trigger >= 0 && held_[trigger] != held) {
        if (changed[trigger]) return false;
        changed[trigger] = true;
        held_[trigger] = held;
        (held ? down_ : up_)[trigger] = true;
      }
      axes_[event.slot] = event.value.x;
      return true;
    }
    case EventKind::Text:
      frameText_.append(queuedText_, textAt, event.textLength);
      textAt += event.textLength;
      return true;
  }
  return true;
}

float InputSystem::KeyAxis(KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) const {
  float value = 0.0f;
  // Opposite keys cancel to 0, and StickOr then treats them as no key input, letting the stick
  // through.
  if (Key(negative) || Key(negativeAlt)) value -= 1.0f;
  if (Key(positive) || Key(positiveAlt)) value += 1.0f;
  return value;
}

float InputSystem::StickOr(float keys, GamepadAxis stick) const {
  const float value = GamepadAxisValue(stick);
  // The value is not rescaled past the dead zone: 0.25 gives 0, while 0.3 gives 0.3.
  return keys == 0.0f && std::abs(value) > kStickDeadZone ? value : keys;
}

float InputSystem::Axis(std::string_view name) {
  if (name == "Horizontal") {
    return StickOr(KeyAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow), GamepadAxis::LeftX);
  }
  if (name == "Vertical") {
    return StickOr(KeyAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow), GamepadAxis::LeftY);
  }
  if (name == "Mouse X") return lookDelta_.x * lookSensitivity;
  if (name == "Mouse Y") return lookDelta_.y * lookSensitivity;
  // Each unknown name is logged once, since callers may ask every frame. The set's transparent
  // comparator lets the lookup use the string_view without building a string.
  if (unknownAxes_.find(name) == unknownAxes_.end()) {
    unknownAxes_.emplace(name);
    Log::Error("Input: no axis named \"" + std::string(name) + "\"");
  }
  return 0.0f;
}
