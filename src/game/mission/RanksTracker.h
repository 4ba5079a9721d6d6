#pragma once

#include <cstdint>

#include "engine/core/Reflection.h"

// The working copy of the player's rank and experience, and the tuning of awards:
// each award adds `xpToAdd`; reaching `nextRankXp` raises the rank, restarts the
// gathered experience at 0 and sets the next threshold to `xpToRankUp` x rank².
struct RanksTracker {
  float xpToAdd = 5.0f;
  float xpToRankUp = 10.0f;
  int32_t savedRank = 0;
  float nextRankXp = 0.0f;
  float XP = 0.0f;

  static void Reflect(TypeBuilder<RanksTracker>& t);

  // Loads the working copy from the player record.
  void InitRank();
  // One award, written to the player record and saved.
  void SetXpAndRank();
};
