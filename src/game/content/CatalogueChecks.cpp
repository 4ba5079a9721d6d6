/*
 * Compares loaded catalogue values with fixed limits and writes each breach as a report line with
 * its file and JSON path. The public checks walk their lists, extend the path by index, as in
 * "/weapons/3", and pass each entry to the helpers, which append the field name. A breach does not
 * end the walk, so one run can list many problems. The maps list leads down through maps and
 * levels to prefabs, which the probe builds so that spawn points can be looked up inside them.
 */
#include "game/content/CatalogueChecks.h"

#include <charconv>
#include <map>

#include "engine/core/ContentError.h"

namespace {

// Shortest text that reads back as the same float ("1.5", "2").
std::string Number(float v) {
  // The shortest form of a float takes far fewer than 32 characters, so the buffer cannot run out.
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  return std::string(text, end);
}
// This overload lets the templates below print whole numbers and floats with the same call.
std::string Number(int32_t v) { return std::to_string(v); }

template <class V>
void CheckRange(const std::string& file, const std::string& at, const char* minName, V min, const char* currentName,
                V current, const char* maxName, V max, ContentReport& report) {
  // Both ends are allowed. With min 1, current 5 and max 4 the line ends in "(1 <= 5 <= 4)"; a min
  // above its max fails whatever the current value is, and is reported under the current field.
  if (min <= current && current <= max) return;
  report.Add(file, at + "/" + currentName,
             std::string("expected ") + minName + " <= " + currentName + " <= " + maxName + " (" + Number(min) +
                 " <= " + Number(current) + " <= " + Number(max) + ")");
}

void CheckZoomLimit(const std::string& file, const std::string& at, const char* field, float zoom,
                    ContentReport& report) {
  // 2 and 20 themselves pass; 1.9 and 20.5 are reported.
  if (zoom >= 2.0f && zoom <= 20.0f) return;
  report.Add(file, at + "/" + field, "expected a zoom from 2 to 20, found " + Number(zoom));
}

template <class V>
void CheckStep(const std::string& file, const std::string& at, const char* field, V step, ContentReport& report) {
  // Zero is refused along with negative steps, since such an upgrade would not raise the value.
  if (step > 0) return;
  report.Add(file, at + "/" + field, "expected an upgrade step above 0, found " + Number(step));
}

// A number the readers add, subtract or divide by: a negative price pays the player.
template <class V>
void CheckAtLeast(const std::string& file, const std::string& at, const char* field, V value, V least, const char* what,
                  ContentReport& report) {
  // The limit itself passes, so a cost of 0 is accepted where least is 0.
  if (value >= least) return;
  report.Add(file, at + "/" + field,
             std::string("expected ") + what + " of at least " + Number(least) + ", found " + Number(value));
}

void CheckAbove(const std::string& file, const std::string& at, const char* field, float value, const char* what,
                ContentReport& report) {
  // Unlike CheckAtLeast, this refuses the limit: 0 is reported, 0.1 passes.
  if (value > 0.0f) return;
  report.Add(file, at + "/" + field, std::string("expected ") + what + " above 0, found " + Number(value));
}

void CheckWeaponEconomy(const std::string& file, const std::string& at, const WeaponInfo& w, ContentReport& report) {
  if (w.weaponName.empty())
    report.Add(file, at + "/weaponName", "expected a name (it is part of the weapon's store keys)");
  CheckAtLeast(file, at, "weaponCashUpgradeCost", w.weaponCashUpgradeCost, 0, "a cost", report);
  CheckAtLeast(file, at, "weaponGoldUpgradeCost", w.weaponGoldUpgradeCost, 0, "a cost", report);
  CheckAtLeast(file, at, "weaponRank", w.weaponRank, 1, "a rank", report);
  CheckAtLeast(file, at, "criticalHit", w.criticalHit, 0, "a critical hit chance", report);
  CheckAbove(file, at, "reloadTime", w.reloadTime, "a reload time", report);
  CheckAbove(file, at, "fireRate", w.fireRate, "a fire rate", report);
  if (w.unlockedMap < 0 || w.unlockedMap > 31) {
    report.Add(file, at + "/unlockedMap", "expected a map number from 0 to 31, found " + Number(w.unlockedMap));
  }
}

void CheckWeapon(const std::string& file, const std::string& at, const WeaponInfo& w, ContentReport& report) {
  CheckWeaponEconomy(file, at, w, report);
  // The order of min, current and max is checked apart from the absolute zoom limits below. A
  // currentZoom of 25 with a maxZoom of 8 therefore gives two lines for the same path, one for
  // each rule.
  CheckRange(file, at, "minPower", w.minPower, "currentPower", w.currentPower, "maxPower", w.maxPower, report);
  CheckRange(file, at, "minZoom", w.minZoom, "currentZoom", w.currentZoom, "maxZoom", w.maxZoom, report);
  CheckRange(file, at, "minStability", w.minStability, "currentStability", w.currentStability, "maxStability",
             w.maxStability, report);
  CheckRange(file, at, "minCapacity", w.minCapacity, "currentCapcity", w.currentCapcity, "maxCapacity", w.maxCapacity,
             report);
  CheckZoomLimit(file, at, "minZoom", w.minZoom, report);
  CheckZoomLimit(file, at, "maxZoom", w.maxZoom, report);
  CheckZoomLimit(file, at, "currentZoom", w.currentZoom, report);
  CheckStep(file, at, "powerUpgradeValue", w.powerUpgradeValue, report);
  CheckStep(file, at, "zoomUpgradeValue", w.zoomUpgradeValue, report);
  CheckStep(file, at, "stabilityUpgradeValue", w.stabilityUpgradeValue, report);
  CheckStep(file, at, "capacityUpgradeValue", w.capacityUpgradeValue, report);
  // The enum may hold a number that matches no named value, so the message prints the number.
  if (w.buyWith != WeaponBuyWith::Cash && w.buyWith != WeaponBuyWith::Gold) {
    report.Add(file, at + "/buyWith", "expected Cash or Gold, found " + Number(static_cast<int32_t>(w.buyWith)));
  }
}

void CheckLevelRewards(const std::string& file, const std::string& at, const Level& level, ContentReport& report) {
  CheckAtLeast(file, at, "gold", level.gold, 0, "a reward", report);
  CheckAtLeast(file, at, "cash", level.cash, 0, "a reward", report);
  CheckAtLeast(file, at, "headshotReward", level.headshotReward, 0, "a reward", report);
  CheckAtLeast(file, at, "requiredZombies", level.requiredZombies, 1, "a zombie count", report);
  // The limit is written 0.0f because V is deduced from both the value and the limit, and the two
  // must agree on one type.
  CheckAtLeast(file, at, "zombieHealthIncrement", level.zombieHealthIncrement, 0.0f, "a health increment", report);
}

void CheckSupply(const std::string& file, const std::string& at, const SupplyInfo& supply, ContentReport& report) {
  CheckAtLeast(file, at, "purchaseCost", supply.purchaseCost, 0, "a price", report);
  CheckAtLeast(file, at, "skillAmount", supply.skillAmount, 1, "an amount", report);
  if (supply.supplyType != SupplyType::RadarCells && supply.supplyType != SupplyType::SpankyBars) {
    report.Add(file, at + "/supplyType",
               "expected RadarCells or SpankyBars, found " + Number(static_cast<int32_t>(supply.supplyType)));
  }
  if (supply.buyWith != BuyWith::Gold && supply.buyWith != BuyWith::Cash) {
    report.Add(file, at + "/buyWith", "expected Gold or Cash, found " + Number(static_cast<int32_t>(supply.buyWith)));
  }
}

void CheckLevel(const std::string& file, const std::string& at, const Level& level, PrefabProbe& probe,
                ContentReport& report) {
  CheckLevelRewards(file, at, level, report);
  if (!level.LevelObject) {
    report.Add(file, at + "/LevelObject", "expected the level's prefab, found none");
    // Without a prefab there is nothing to search for the spawn point, so only this level's
    // remaining check is skipped.
    return;
  }
  try {
    Entity& root = probe.Build(level.LevelObject->path);
    // An empty spawn position is accepted; one that is set must name a child path found from the
    // prefab's root.
    if (!level.PlayerSpawnPosition.empty() && !root.FindChild(level.PlayerSpawnPosition)) {
      report.Add(file, at + "/PlayerSpawnPosition",
                 "expected a child path inside " + level.LevelObject->path + ", found no \"" +
                     level.PlayerSpawnPosition + "\"");
    }
  } catch (const ContentError& e) {
    report.AddLine(e.what());
  } catch (const std::exception& e) {
    // Other exceptions carry no file, so the failure is put down to the prefab being built, not to
    // the map that lists it.
    report.Add(level.LevelObject->path, "", e.what());
  }
}

}  // namespace

void CheckWeaponsList(const WeaponsList& list, ContentReport& report) {
  if (list.weapons.empty() || list.weapons.size() > 32) {
    // A wrong count is reported once for the list, and every weapon present is still checked,
    // including those past the 32nd.
    report.Add(list.path, "/weapons", "expected 1 to 32 weapons, found " + std::to_string(list.weapons.size()));
  }
  for (size_t i = 0; i < list.weapons.size(); ++i) {
    CheckWeapon(list.path, "/weapons/" + std::to_string(i), list.weapons[i], report);
  }
}

void CheckSuppliesList(const SuppliesList& list, ContentReport& report) {
  if (list.suppliesInfo.empty()) report.Add(list.path, "/suppliesInfo", "expected at least one supply, found none");
  std::map<std::string, size_t> firstWithTitle;
  for (size_t i = 0; i < list.suppliesInfo.size(); ++i) {
    const SupplyInfo& supply = list.suppliesInfo[i];
    const std::string at = "/suppliesInfo/" + std::to_string(i);
    CheckSupply(list.path, at, supply, report);
    if (supply.title.empty()) report.Add(list.path, at + "/title", "expected a title (it is the supply's store key)");
    // emplace leaves an existing entry alone, so the map keeps the first index for each title. For
    // titles A, B, A, A, supplies 2 and 3 are both reported as repeating supply 0.
    auto [first, isNew] = firstWithTitle.emplace(supply.title, i);
    // Empty titles already have their own line above and are not also reported as duplicates.
    if (!isNew && !supply.title.empty()) {
      report.Add(list.path, at + "/title",
                 "expected a title no other supply uses, \"" + supply.title + "\" is also the title of supply " +
                     std::to_string(first->second));
    }
    // Only index 0 may hold radar cells, so a second radar entry is reported even when the first
    // is in its place.
    if (supply.supplyType == SupplyType::RadarCells && i > 0) {
      report.Add(list.path, at + "/supplyType",
                 "expected radar cells listed first (the player record keeps their count)");
    }
  }
}

void CheckMap(const SO_Map& map, PrefabProbe& probe, ContentReport& report) {
  if (map.mapLevels.empty()) report.Add(map.path, "/mapLevels", "expected at least one level");
  for (size_t i = 0; i < map.mapLevels.size(); ++i) {
    CheckLevel(map.path, "/mapLevels/" + std::to_string(i), map.mapLevels[i], probe, report);
  }
}

void CheckMapsList(const MapsList& list, int missionScenes, PrefabProbe& probe, ContentReport& report) {
  // The sign is tested before the cast: a negative count means unknown, and as a size_t it would
  // become a huge number that no list matches.
  if (missionScenes >= 0 && list.SoMaps.size() != static_cast<size_t>(missionScenes)) {
    report.Add(list.path, "/SoMaps",
               "expected one map per mission scene after the menu in build.json (" + std::to_string(missionScenes) +
                   "), found " + std::to_string(list.SoMaps.size()) + " maps");
  }
  for (size_t i = 0; i < list.SoMaps.size(); ++i) {
    // A null entry is reported by its index, and the maps after it are still checked.
    if (list.SoMaps[i]) {
      CheckMap(*list.SoMaps[i], probe, report);
    } else {
      report.Add(list.path, "/SoMaps/" + std::to_string(i), "expected a map asset, found null");
    }
  }
}
