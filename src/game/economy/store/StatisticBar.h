#pragma once

#include <string>

#include "engine/core/Reflection.h"

class Image;
class StoreManager;
class Text;

enum class WeaponStatistic { Power, Zoom, Stability, Capacity };
template <>
struct EnumNames<WeaponStatistic> {
  static constexpr std::array<std::pair<WeaponStatistic, const char*>, 4> names{
      {{WeaponStatistic::Power, "Power"},
       {WeaponStatistic::Zoom, "Zoom"},
       {WeaponStatistic::Stability, "Stability"},
       {WeaponStatistic::Capacity, "Capacity"}}};
};

// A gauge beside a statistic of the store's weapon on show: fills `fill` by where the
// value in `actualText` lies between the weapon's minimum and maximum. It follows the
// text, so it is current whenever the panel's numbers are, and reads no stored value.
class StatisticBar : public Component {
 public:
  Ref<StoreManager> storeManager;
  WeaponStatistic statistic = WeaponStatistic::Power;
  Ref<Text> actualText;
  Ref<Image> fill;

  static void Reflect(TypeBuilder<StatisticBar>& t);
  void Update() override;
};
