/*
 * Gathers what the player holds into a StoreStanding and prints such a standing as one line. The
 * balances, selections and supplies are copied from the save record, while the upgrade counts go
 * through the save manager's level getters, which also need the primary weapon list.
 */
#include "app/StoreLine.h"

#include <algorithm>

#include "game/content/GameContent.h"
#include "game/core/SaveManager.h"

namespace {

// Level 3 means 2 upgrades bought. The clamp turns level 0 into 0 instead of -1.
int Bought(int upgradeLevel) { return std::max(upgradeLevel - 1, 0); }

}  // namespace

StoreStanding ReadStoreStanding() {
  const SaveManager& save = SaveManager::Instance();
  const SaveState& state = save.state;
  StoreStanding standing{.cash = state.cash,
                         .gold = state.golds,
                         .rank = state.currentRank,
                         .primary = state.selectedPrimaryWeapon,
                         .secondary = state.selectedSecondaryWeapon,
                         .radarCells = state.radarCells,
                         .spankyBars = state.spankyBars,
                         .energy = state.remainingEnergyBars};
  // Without the weapon list the four upgrade counts stay at their default of 0.
  if (const auto list = GameContent::PrimaryWeapons()) {
    standing.power = Bought(save.GetPowerUpgradeLevel(*list, state.selectedPrimaryWeapon));
    standing.zoom = Bought(save.GetZoomUpgradeLevel(*list, state.selectedPrimaryWeapon));
    standing.stability = Bought(save.GetStabilityUpgradeLevel(*list, state.selectedPrimaryWeapon));
    standing.capacity = Bought(save.GetCapacityUpgradeLevel(*list, state.selectedPrimaryWeapon));
  }
  return standing;
}

// Works from the given standing alone, so the line shows the moment the standing was read.
std::string StoreLine(const StoreStanding& s) {
  using std::to_string;
  return "store cash=" + to_string(s.cash) + " gold=" + to_string(s.gold) + " rank=" + to_string(s.rank) +
         " primary=" + to_string(s.primary) + " secondary=" + to_string(s.secondary) +
         " upgrades=power:" + to_string(s.power) + ",zoom:" + to_string(s.zoom) +
         ",stability:" + to_string(s.stability) + ",capacity:" + to_string(s.capacity) +
         " radarCells=" + to_string(s.radarCells) + " spankyBars=" + to_string(s.spankyBars) +
         " energy=" + to_string(s.energy);
}
