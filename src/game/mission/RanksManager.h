#pragma once

#include "engine/core/Reflection.h"
#include "game/core/Singleton.h"
#include "game/mission/RanksTracker.h"

// Awards experience. Nothing in code calls the award: scene events bind it.
class RanksManager : public Singleton<RanksManager> {
 public:
  RanksTracker ranksTracker;

  static void Reflect(TypeBuilder<RanksManager>& t);
  void Start() override;

  void UpdateXpAndRank();
};
