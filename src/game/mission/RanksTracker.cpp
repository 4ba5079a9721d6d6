/*
 * Keeps rank progress in step with the player record, where `previousXP` holds the gathered
 * experience and `currentXP` the next threshold. InitRank must run before an award, or the
 * defaults would overwrite the saved rank.
 */
#include "game/mission/RanksTracker.h"

#include "game/core/SaveManager.h"

void RanksTracker::Reflect(TypeBuilder<RanksTracker>& t) {
  t.Field("xpToAdd", &RanksTracker::xpToAdd, FieldRange{0.0, 1e6})
      .Field("xpToRankUp", &RanksTracker::xpToRankUp, FieldRange{0.0, 1e6})
      .Field("savedRank", &RanksTracker::savedRank)
      .Field("nextRankXp", &RanksTracker::nextRankXp)
      .Field("XP", &RanksTracker::XP);
}

void RanksTracker::InitRank() {
  const SaveState& state = SaveManager::Instance().state;
  savedRank = state.currentRank;
  nextRankXp = state.currentXP;
  XP = state.previousXP;
}

void RanksTracker::SetXpAndRank() {
  SaveManager& save = SaveManager::Instance();
  XP += xpToAdd;
  save.state.previousXP = XP;
  // Surplus is dropped. With the default tuning, rank 1 needs 10: two awards of 5 reach rank 2,
  // whose threshold is 40.
  if (XP >= nextRankXp) {
    XP = 0.0f;
    ++savedRank;
    const float rank = static_cast<float>(savedRank);
    nextRankXp = xpToRankUp * (rank * rank);
    save.state.currentXP = nextRankXp;
    save.state.currentRank = savedRank;
    save.state.previousXP = 0.0f;
  }
  save.Save();
}
