#pragma once

#include "engine/core/Reflection.h"
#include "game/core/Singleton.h"
#include "game/economy/store/IAPResource.h"

class StoreManager;

// Opens and closes the currency panels and pays the cash reward of an ad once told that
// one finished: each raised flag pays once and is cleared in the same frame.
class IAPManager : public Singleton<IAPManager> {
 public:
  IAPResource inAppResources;
  bool isRewardedAdFinished = false;
  bool isInterstitialAdOpen = false;
  Ref<StoreManager> storeManager;  // found in the scene on the first frame

  static void Reflect(TypeBuilder<IAPManager>& t);
  void Start() override;
  void Update() override;

  void ShowIAPMenu();
  void ShowGoldIAPMenu();
  void ShowCashIAPMenu();
  void CloseIAPMenu();
  void CloseGreetingOrErrorPanel();
  // Raise the flags: the listeners of an ad trigger call these when its video finished.
  void RewardedAdFinished() { isRewardedAdFinished = true; }
  void InterstitialAdOpened() { isInterstitialAdOpen = true; }

 private:
  void RefreshStoreTexts();
};
