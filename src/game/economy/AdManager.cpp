/*
 * Pays the energy for a finished rewarded video and, in the first scene of the build, announces
 * how much that is. Both the announcement and the payment read `energyReward`, so the promised and
 * credited amounts agree.
 */
#include "game/economy/AdManager.h"

#include <string>

#include "engine/core/FieldCodecs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/economy/EnergyManager.h"

void AdManager::Reflect(TypeBuilder<AdManager>& t) {
  t.Field("energyReward", &AdManager::energyReward, FieldRange{0, 1000})
      .Field("energyRewardedText", &AdManager::energyRewardedText)
      .Operation("ShowBanner", &AdManager::ShowBanner)
      .Operation("ShowInterstitialAd", &AdManager::ShowInterstitialAd)
      .Operation("ShowRewardedAds", &AdManager::ShowRewardedAds)
      .Operation("RewardedAdCompleteHandler", &AdManager::RewardedAdCompleteHandler);
}

// Writes the announcement only in the scene with build index 0; the default reward gives "2 Energy
// Bars Will Add".
void AdManager::OnEnable() {
  if (SceneManager::GetActiveScene().buildIndex != 0 || !energyRewardedText) return;
  energyRewardedText->SetText(std::to_string(energyReward) + " Energy Bars Will Add");
}

void AdManager::ShowBanner(bool isShow) {}

void AdManager::ShowInterstitialAd() {}

void AdManager::ShowRewardedAds() {}

void AdManager::RewardedAdCompleteHandler(int32_t val) {
  EnergyManager& energy = EnergyManager::Instance();
  // AddEnergy changes and stores the count but leaves the indicators alone, so SetFillBars has to
  // follow it.
  energy.AddEnergy(energyReward);
  energy.SetFillBars();
}
