#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/Reflection.h"

// Which of the player's two weapon slots a weapon list fills.
enum class WeaponType : int32_t { Primary = 0, Secondary = 1 };

// Currency of a weapon's price and of its upgrades. Note the supplies' BuyWith
// runs the other way round; the two are never converted into each other.
enum class WeaponBuyWith : int32_t { Cash = 0, Gold = 1 };

template <>
struct EnumNames<WeaponType> {
  static constexpr std::array<std::pair<WeaponType, const char*>, 2> names{
      {{WeaponType::Primary, "Primary"}, {WeaponType::Secondary, "Secondary"}}};
};

template <>
struct EnumNames<WeaponBuyWith> {
  static constexpr std::array<std::pair<WeaponBuyWith, const char*>, 2> names{
      {{WeaponBuyWith::Cash, "Cash"}, {WeaponBuyWith::Gold, "Gold"}}};
};
