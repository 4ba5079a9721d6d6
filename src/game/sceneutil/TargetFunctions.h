/*
 * Defines the moments a scene utility can choose from, with a fixed number and a text name for
 * each.
 */
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/Reflection.h"

// The lifecycle moment at which a scene utility acts.
enum class TargetFunctions : int32_t { None = 0, Created = 1, Enabled = 2, FirstFrame = 3, Disabled = 4 };

// A new moment needs a pair here and a larger array size.
template <>
struct EnumNames<TargetFunctions> {
  static constexpr std::array<std::pair<TargetFunctions, const char*>, 5> names{
      {{TargetFunctions::None, "None"},
       {TargetFunctions::Created, "Created"},
       {TargetFunctions::Enabled, "Enabled"},
       {TargetFunctions::FirstFrame, "FirstFrame"},
       {TargetFunctions::Disabled, "Disabled"}}};
};
