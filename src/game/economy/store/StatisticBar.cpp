/*
 * Fills a gauge from the number currently displayed for a weapon statistic. Each frame it finds
 * the weapon on show through the store, takes that statistic's limits from the weapon and scales
 * the displayed number between them.
 */
#include "game/economy/store/StatisticBar.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/WeaponsList.h"
#include "game/economy/store/StoreManager.h"

namespace {

struct Range {
  float min;
  float max;
};

// Integer limits are converted to float here so that one formula serves all four statistics.
Range RangeOf(const WeaponInfo& weapon, WeaponStatistic statistic) {
  switch (statistic) {
    case WeaponStatistic::Power: return {static_cast<float>(weapon.minPower), static_cast<float>(weapon.maxPower)};
    case WeaponStatistic::Zoom: return {weapon.minZoom, weapon.maxZoom};
    case WeaponStatistic::Stability:
      return {static_cast<float>(weapon.minStability), static_cast<float>(weapon.maxStability)};
    case WeaponStatistic::Capacity:
      return {static_cast<float>(weapon.minCapacity), static_cast<float>(weapon.maxCapacity)};
  }
  // Reached only by a value outside the enum; the empty range then shows as a full gauge.
  return {0.0f, 0.0f};
}

}  // namespace

void StatisticBar::Reflect(TypeBuilder<StatisticBar>& t) {
  t.Field("storeManager", &StatisticBar::storeManager)
      .Field("statistic", &StatisticBar::statistic)
      .Field("actualText", &StatisticBar::actualText)
      .Field("fill", &StatisticBar::fill);
}

void StatisticBar::Update() {
  if (!storeManager || !actualText || !fill) return;
  const WeaponsManager& weapons = storeManager->weaponManager;
  const WeaponsList* list = weapons.selectedWeaponList.get();
  // The index is checked against both ends of the list before it is used, so with no valid weapon
  // the gauge keeps its last fill.
  if (!list || weapons.currentWeapon < 0 || weapons.currentWeapon >= static_cast<int>(list->weapons.size())) return;
  const Range range = RangeOf(list->weapons[static_cast<size_t>(weapons.currentWeapon)], statistic);
  // Reads the leading number of the text; text that does not begin with one counts as 0.
  const float value = std::strtof(actualText->text.c_str(), nullptr);
  const float span = range.max - range.min;
  // Limits of 20 and 100 with a text of 60 fill half. Equal limits would divide by zero, so a
  // statistic with no room to grow shows full.
  fill->SetFillAmount(span > 0.0f ? (value - range.min) / span : 1.0f);
}
