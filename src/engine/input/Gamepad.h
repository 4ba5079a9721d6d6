#pragma once

#include <array>
#include <utility>

#include "engine/core/Reflection.h"

// A game controller's buttons by their place on the pad (South is A on an Xbox pad, Cross
// on a PlayStation one). The triggers also read as buttons, held past half their travel.
enum class GamepadButton {
  None,
  South,
  East,
  West,
  North,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftTrigger,
  RightTrigger,
  Count
};

constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

// Sticks read -1 to 1 with y up; triggers 0 (released) to 1 (pulled all the way).
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

template <>
struct EnumNames<GamepadButton> {
  static constexpr std::array<std::pair<GamepadButton, const char*>, kGamepadButtonCount> names{
      {{GamepadButton::None, "None"},
       {GamepadButton::South, "South"},
       {GamepadButton::East, "East"},
       {GamepadButton::West, "West"},
       {GamepadButton::North, "North"},
       {GamepadButton::Back, "Back"},
       {GamepadButton::Guide, "Guide"},
       {GamepadButton::Start, "Start"},
       {GamepadButton::LeftStick, "LeftStick"},
       {GamepadButton::RightStick, "RightStick"},
       {GamepadButton::LeftShoulder, "LeftShoulder"},
       {GamepadButton::RightShoulder, "RightShoulder"},
       {GamepadButton::DpadUp, "DpadUp"},
       {GamepadButton::DpadDown, "DpadDown"},
       {GamepadButton::DpadLeft, "DpadLeft"},
       {GamepadButton::DpadRight, "DpadRight"},
       {GamepadButton::LeftTrigger, "LeftTrigger"},
       {GamepadButton::RightTrigger, "RightTrigger"}}};
};
