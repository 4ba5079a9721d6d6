#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Reflection.h"

class Text;

// The currency panels (main, gold, cash), which only open and close, and the
// greeting-or-error panel that tells the player about an ad's cash reward. Held by the
// IAP manager and configured with it in the scene.
struct IAPResource {
  int32_t interstitialAdReward = 50;
  int32_t rewardedAdReward = 200;
  Ref<Text> textForRewardOrInap;
  Ref<Entity> greetingPanelOrError;
  int32_t cash3000 = 3000;
  int32_t gold200 = 200;
  Ref<Entity> mainIAPPanel;
  Ref<Entity> goldPanel;
  Ref<Entity> cashPanel;

  static void Reflect(TypeBuilder<IAPResource>& t);

  void SetMainPanel();
  void SetGoldPanel();
  void SetCashPanel();
  void CloseIAPPanel();
  static void SetPanels(const Ref<Entity>& panel, bool status);
  void ShowPanel(const Ref<Entity>& panel, bool isShow, const std::string& message);
  void CloseGreetingPanelOrError();
  // Credits the cash of a finished ad (and saves), or says that it went wrong.
  void GiveRewardedAdReward(bool isAdFinished);
  void GiveInterstitialAdReward(bool isAdOpenned);

 private:
  void ShowOnly(const Ref<Entity>& shown);
  void GiveAdReward(bool paid, int32_t amount);
};
