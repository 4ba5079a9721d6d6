#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"

// Which player-record count mirrors a supply.
enum class SupplyType : int32_t { RadarCells = 0, SpankyBars = 1 };

// Currency of a supply's price (the opposite order to WeaponBuyWith).
enum class BuyWith : int32_t { Gold = 0, Cash = 1 };

template <>
struct EnumNames<SupplyType> {
  static constexpr std::array<std::pair<SupplyType, const char*>, 2> names{
      {{SupplyType::RadarCells, "RadarCells"}, {SupplyType::SpankyBars, "SpankyBars"}}};
};

template <>
struct EnumNames<BuyWith> {
  static constexpr std::array<std::pair<BuyWith, const char*>, 2> names{
      {{BuyWith::Gold, "Gold"}, {BuyWith::Cash, "Cash"}}};
};

// One buyable consumable. `title` is shown in the supplies panel and is also the
// preference key of the player's count, so shipped titles never change.
struct SupplyInfo {
  std::string title;
  SupplyType supplyType = SupplyType::RadarCells;
  BuyWith buyWith = BuyWith::Gold;
  int32_t purchaseCost = 5;
  int32_t skillAmount = 3;  // a new player's count, and what one purchase adds
  std::shared_ptr<Sprite> referenceSprite;

  static void Reflect(TypeBuilder<SupplyInfo>& t);
};
