#pragma once

#include <string>

#include "engine/core/Reflection.h"

// The video network's settings the ads manager starts it with.
struct ClassCorvad {
  bool IsTest = false;
  std::string AppId;
  std::string RewardedZone = "rewardedVideo";

  // In test mode: the test game id only where none is configured, and the test
  // rewarded placement.
  void ApplyTestIds();
  static void Reflect(TypeBuilder<ClassCorvad>& t);
};
