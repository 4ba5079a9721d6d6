/*
 * Loads the saved progress on start, so that later awards build on it, and passes awards to the
 * tracker.
 */
#include "game/mission/RanksManager.h"

void RanksManager::Reflect(TypeBuilder<RanksManager>& t) {
  t.Field("ranksTracker", &RanksManager::ranksTracker).Operation("UpdateXpAndRank", &RanksManager::UpdateXpAndRank);
}

void RanksManager::Start() { ranksTracker.InitRank(); }

void RanksManager::UpdateXpAndRank() { ranksTracker.SetXpAndRank(); }
