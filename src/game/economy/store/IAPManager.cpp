/*
 * Forwards the menu's panel operations to its IAPResource and turns ad notifications into
 * payments. A notification only raises a flag; the next Update pays the reward, clears the flag
 * and refreshes the store's balance texts. The two flags are handled separately, so both rewards
 * can be paid in one frame.
 */
#include "game/economy/store/IAPManager.h"

#include "engine/core/World.h"
#include "game/economy/store/StoreManager.h"

void IAPManager::Reflect(TypeBuilder<IAPManager>& t) {
  t.Field("inAppResources", &IAPManager::inAppResources)
      .Field("isRewardedAdFinished", &IAPManager::isRewardedAdFinished)
      .Field("isInterstitialAdOpen", &IAPManager::isInterstitialAdOpen)
      .Field("storeManager", &IAPManager::storeManager)
      .Operation("ShowIAPMenu", &IAPManager::ShowIAPMenu)
      .Operation("ShowGoldIAPMenu", &IAPManager::ShowGoldIAPMenu)
      .Operation("ShowCashIAPMenu", &IAPManager::ShowCashIAPMenu)
      .Operation("CloseIAPMenu", &IAPManager::CloseIAPMenu)
      .Operation("CloseGreetingOrErrorPanel", &IAPManager::CloseGreetingOrErrorPanel)
      .Operation("RewardedAdFinished", &IAPManager::RewardedAdFinished)
      .Operation("InterstitialAdOpened", &IAPManager::InterstitialAdOpened);
}

void IAPManager::Start() {
  // The scene search replaces any reference configured for this field.
  storeManager = FindObjectOfType<StoreManager>();
  inAppResources.CloseIAPPanel();
}

void IAPManager::Update() {
  if (isRewardedAdFinished) {
    // Being a flag and not a counter, several notifications before this point pay once.
    inAppResources.GiveRewardedAdReward(true);
    isRewardedAdFinished = false;
    RefreshStoreTexts();
  }
  if (isInterstitialAdOpen) {
    inAppResources.GiveInterstitialAdReward(true);
    isInterstitialAdOpen = false;
    RefreshStoreTexts();
  }
}

void IAPManager::RefreshStoreTexts() {
  // The payment changes the saved cash but not the store's labels, so they are rewritten here; a
  // scene without a store simply skips this.
  if (storeManager) storeManager->UpdateGoldAndCashText();
}

void IAPManager::ShowIAPMenu() { inAppResources.SetMainPanel(); }
void IAPManager::ShowGoldIAPMenu() { inAppResources.SetGoldPanel(); }
void IAPManager::ShowCashIAPMenu() { inAppResources.SetCashPanel(); }
void IAPManager::CloseIAPMenu() { inAppResources.CloseIAPPanel(); }
void IAPManager::CloseGreetingOrErrorPanel() { inAppResources.CloseGreetingPanelOrError(); }
