/*
 * A click, an enable or a disable leads to PerformAction, which acts at once or starts a routine
 * that waits first. Act then runs the listeners and makes at most one request of the ads manager,
 * chosen by AdType. The result of a rewarded video comes back separately, through the callback
 * OnEnable hands to the manager, and pays out only on Finished.
 */
#include "game/ads/AdHandler.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

void AdHandler::Reflect(TypeBuilder<AdHandler>& t) {
  t.Field("IncludedAdNetworks", &AdHandler::IncludedAdNetworks)
      .Field("AdType", &AdHandler::AdType)
      .Field("BannerAction", &AdHandler::BannerAction)
      .Field("BannerType", &AdHandler::BannerType)
      .Field("BannerPosition", &AdHandler::BannerPosition)
      .Field("ActionType", &AdHandler::ActionType)
      .Field("ActionDelay", &AdHandler::ActionDelay)
      .Field("EventFunctions", &AdHandler::EventFunctions)
      .Field("RewardEventCallbackFunctions", &AdHandler::RewardEventCallbackFunctions);
}

void AdHandler::Awake() {
  // The first enabled handler to wake starts the networks; later ones find the manager existing
  // and leave it alone.
  if (!enabled() || AdsManager::Existing()) return;
  if (AdsManager* manager = AdsManager::Instance()) manager->FncInitializeAdNetworks();
}

void AdHandler::OnEnable() {
  AdsManager* manager = AdsManager::Instance();
  if (!manager) return;
  // A handler with no reward listeners does not claim the reward, so the current receiver stays in
  // place.
  if (RewardEventCallbackFunctions.GetPersistentEventCount() > 0) {
    manager->SetRewardReceiver(*this, [this](AdShowResult result) { RewardCallbackHandler(result); });
  }
  if (ActionType == ActionTypes::Enabled) PerformAction();
  // Availability is asked once per enabling; a video that becomes ready later does not bring the
  // hidden entity back from here.
  if (AdType == AdTypes::Rewarded) entity().SetActive(manager->FncCheckRewardedAvailable(IncludedAdNetworks));
}

void AdHandler::OnDisable() {
  // An entity being hidden (or going with its scene) acts; a component switched off does not.
  if (enabled() && ActionType == ActionTypes::Disabled) PerformAction();
}

void AdHandler::OnPointerClick(const PointerEventData&) {
  if (enabled() && ActionType == ActionTypes::Click) PerformAction();
}

void AdHandler::PerformAction() {
  // A delay of zero or less acts within this same call.
  if (ActionDelay > 0) StartRoutine(ActAfterDelay());
  else Act();
}

Routine AdHandler::ActAfterDelay() {
  co_await WaitSeconds{ActionDelay};
  Act();
}

void AdHandler::Act() {
  // Listeners run before the ad is asked for, and even when there is no manager.
  if (EventFunctions.GetPersistentEventCount() > 0) EventFunctions.Invoke();
  AdsManager* manager = AdsManager::Instance();
  if (!manager) return;
  switch (AdType) {
    case AdTypes::Banner:
      if (BannerAction == BannerActions::Show) manager->FncShowBanner(IncludedAdNetworks, BannerType, BannerPosition);
      if (BannerAction == BannerActions::Hide) manager->FncHideBanner();
      if (BannerAction == BannerActions::Destroy) manager->FncDestroyBanner();
      break;
    case AdTypes::Interstitial: manager->FncShowInterstitial(IncludedAdNetworks); break;
    case AdTypes::InterstitialSplash: manager->FncShowInterstitialSplash(IncludedAdNetworks); break;
    case AdTypes::Rewarded: manager->FncShowRewarded(IncludedAdNetworks); break;
    case AdTypes::None: break;
  }
}

void AdHandler::RewardCallbackHandler(AdShowResult result) {
  // A component switched off while the video ran neither logs nor pays.
  if (!enabled()) return;
  switch (result) {
    case AdShowResult::Failed: Log::Error("The ad failed to be shown."); break;
    case AdShowResult::Skipped: Log::Info("The ad was skipped before reaching the end."); break;
    case AdShowResult::Finished:
      Log::Info("The ad was successfully shown.");
      RewardEventCallbackFunctions.Invoke();
      break;
  }
}
