#pragma once

#include <string>

#include "engine/core/Reflection.h"

// The AdMob settings the ads manager starts the network with.
struct ClassAdmob {
  bool IsTest = false;
  std::string AppId;
  std::string BannerId;
  std::string InterstitialId;
  std::string InterstitialSplashId;
  std::string RewardedVideoId;

  // Switches to AdMob's published test units when `IsTest` is set; the splash asks for
  // the interstitial test unit, there being no splash test unit of its own.
  void ApplyTestIds();
  static void Reflect(TypeBuilder<ClassAdmob>& t);
};
