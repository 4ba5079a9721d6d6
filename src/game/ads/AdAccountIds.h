#pragma once

#include <string>

#include "engine/core/Reflection.h"

// The production ad ids of the maker's accounts. They are account settings, read at
// start-up from the data folder (`ad-account.json`) and never built into the program;
// empty until an account is configured, so a build without one shows test ads only.
struct AdAccountIds {
  static constexpr const char* kFileName = "ad-account.json";

  std::string AdmobAppId;
  std::string AdmobBannerId;
  std::string AdmobInterstitialId;
  std::string AdmobInterstitialSplashId;
  std::string AdmobRewardedVideoId;
  std::string CorvadAppId;

  static void Reflect(TypeBuilder<AdAccountIds>& t);
};
