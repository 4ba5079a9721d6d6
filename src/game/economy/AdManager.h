#pragma once

#include <cstdint>

#include "engine/core/Reflection.h"
#include "game/core/Singleton.h"

class Text;

// The game's hooks for advertising. Its one working operation credits the energy a
// finished rewarded video pays; showing ads is left to the ads layer, so those
// operations return at once.
class AdManager : public Singleton<AdManager> {
 public:
  int32_t energyReward = 2;
  Ref<Text> energyRewardedText;

  static void Reflect(TypeBuilder<AdManager>& t);
  void OnEnable() override;

  void ShowBanner(bool isShow);
  void ShowInterstitialAd();
  void ShowRewardedAds();
  // Credits `energyReward` bars whatever the argument; bound in scenes to the
  // listeners of a finished rewarded video.
  void RewardedAdCompleteHandler(int32_t val);
};
