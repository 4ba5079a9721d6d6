/*
 * Names the two chest currencies in code and as text; another currency needs its own pair and a
 * larger array size.
 */
#pragma once

#include <array>
#include <utility>

#include "engine/core/Reflection.h"

// The currency a reward chest pays.
enum class ChestType : int32_t { Cash = 0, Gold = 1 };

template <>
struct EnumNames<ChestType> {
  static constexpr std::array<std::pair<ChestType, const char*>, 2> names{
      {{ChestType::Cash, "Cash"}, {ChestType::Gold, "Gold"}}};
};
