/*
 * Checks a player record against fixed lower limits and the catalogues, and returns a line of text
 * for each value that does not fit. ImpossibleValues hands one Findings through three passes,
 * amounts, then maps, then weapons, and the lines come out in that order. A pass skips a catalogue
 * that cannot be loaded, so an empty result does not prove that the indexes were checked.
 */
#include "game/core/RecordCheck.h"

#include <cmath>
#include <exception>

#include "game/content/GameContent.h"
#include "game/core/XmlFieldValue.h"

namespace {

// Collects the lines. The named checks supply a condition and the wording of the rule, and all end
// in Expect, which formats the value as the XML form does.
class Findings {
 public:
  // The rule text completes the sentence "field = value is ...", so a golds value of -5 gives
  // "golds = -5 is below 0". An allowed value adds nothing.
  template <class Value>
  void Expect(bool allowed, const char* field, Value value, const std::string& rule) {
    if (!allowed) lines.push_back(std::string(field) + " = " + XmlFieldValue<Value>::Format(value) + " is " + rule);
  }
  void AtLeast(const char* field, int32_t value, int32_t least) {
    Expect(value >= least, field, value, "below " + std::to_string(least));
  }
  void FiniteAtLeastZero(const char* field, float value) {
    // The finite test is there for positive infinity, which would pass the comparison; NaN fails
    // both tests.
    Expect(std::isfinite(value) && value >= 0.0f, field, value, "not a finite number of 0 or more");
  }
  void IndexIn(const char* field, int32_t value, size_t count, const std::string& list) {
    // With 5 entries, 0 to 4 pass while -1 and 5 do not; an empty list rejects every index.
    const bool inside = value >= 0 && static_cast<size_t>(value) < count;
    Expect(inside, field, value, "outside " + list + " (" + std::to_string(count) + " entries)");
  }

  std::vector<std::string> lines;
};

// A catalogue that cannot be loaded (missing, broken, or its type not registered) is not checked against.
template <class Load>
auto CatalogueOrNull(Load load) -> decltype(load()) {
  try {
    return load();
  } catch (const std::exception&) {
    // Converts to the pointer type the loader returns, and callers take null to mean that this
    // catalogue is skipped. An exception not derived from std::exception still passes through.
    return nullptr;
  }
}

void CheckAmounts(const SaveState& record, Findings& findings) {
  findings.AtLeast("golds", record.golds, 0);
  findings.AtLeast("cash", record.cash, 0);
  findings.AtLeast("radarCells", record.radarCells, 0);
  findings.AtLeast("spankyBars", record.spankyBars, 0);
  findings.AtLeast("remainingEnergyBars", record.remainingEnergyBars, 0);
  findings.AtLeast("secreteBoxReward", record.secreteBoxReward, 0);
  findings.AtLeast("currentRank", record.currentRank, 1);
  findings.FiniteAtLeastZero("currentXP", record.currentXP);
  findings.FiniteAtLeastZero("previousXP", record.previousXP);
  findings.FiniteAtLeastZero("gameExitTime", record.gameExitTime);
  findings.FiniteAtLeastZero("sniperActualZoom", record.sniperActualZoom);
  findings.FiniteAtLeastZero("rifleActualZoom", record.rifleActualZoom);
  // Zero is refused here, unlike in the checks above that allow 0.
  findings.Expect(std::isfinite(record.sensitivityMultiplyer) && record.sensitivityMultiplyer > 0.0f,
                  "sensitivityMultiplyer", record.sensitivityMultiplyer, "not a finite number above 0");
}

void CheckMapIndexes(const SaveState& record, Findings& findings) {
  const auto maps = CatalogueOrNull(GameContent::Maps);
  if (!maps) return;
  findings.IndexIn("selectedMap", record.selectedMap, maps->SoMaps.size(), "the maps catalogue");
  const bool mapKnown = record.selectedMap >= 0 && static_cast<size_t>(record.selectedMap) < maps->SoMaps.size();
  // Level indexes can only be judged within a known map, so an index out of range, already
  // reported above, or an empty catalogue entry ends the pass. The conditional yields a temporary,
  // which the const reference keeps alive to the end of the function.
  const auto& map = mapKnown ? maps->SoMaps[static_cast<size_t>(record.selectedMap)] : nullptr;
  if (!map) return;
  const std::string levels = "the levels of map " + std::to_string(record.selectedMap);
  // All three indexes are measured against the selected map's levels, so the same value can be
  // fine on one map and reported on another.
  findings.IndexIn("selectedLevel", record.selectedLevel, map->mapLevels.size(), levels);
  findings.IndexIn("currentExtraScene", record.currentExtraScene, map->mapLevels.size(), levels);
  findings.IndexIn("currentTrailScene", record.currentTrailScene, map->mapLevels.size(), levels);
}

void CheckWeaponIndexes(const SaveState& record, Findings& findings) {
  // Each list is loaded separately, so a failure of one does not stop the check of the other. The
  // trail mission's weapon is an index into the primary list too.
  if (const auto primary = CatalogueOrNull(GameContent::PrimaryWeapons)) {
    const std::string list = "the " + primary->name + " list";
    findings.IndexIn("selectedPrimaryWeapon", record.selectedPrimaryWeapon, primary->weapons.size(), list);
    findings.IndexIn("trailMissionSelectedWeapon", record.trailMissionSelectedWeapon, primary->weapons.size(), list);
  }
  if (const auto secondary = CatalogueOrNull(GameContent::SecondaryWeapons)) {
    findings.IndexIn("selectedSecondaryWeapon", record.selectedSecondaryWeapon, secondary->weapons.size(),
                     "the " + secondary->name + " list");
  }
}

}  // namespace

std::vector<std::string> ImpossibleValues(const SaveState& record) {
  Findings findings;
  CheckAmounts(record, findings);
  CheckMapIndexes(record, findings);
  CheckWeaponIndexes(record, findings);
  return findings.lines;
}
