/*
 * Switches the three currency panels so that at most one is open, and pays ad rewards in cash with
 * a message to the player. Both reward methods end in GiveAdReward, which differs between them
 * only by amount, and messages go through ShowPanel. The balance lives in the shared save state,
 * so labels elsewhere must be refreshed by the caller.
 */
#include "game/economy/store/IAPResource.h"

#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/economy/store/StoreWidgets.h"

void IAPResource::Reflect(TypeBuilder<IAPResource>& t) {
  t.Field("interstitialAdReward", &IAPResource::interstitialAdReward)
      .Field("rewardedAdReward", &IAPResource::rewardedAdReward)
      .Field("textForRewardOrInap", &IAPResource::textForRewardOrInap)
      .Field("greetingPanelOrError", &IAPResource::greetingPanelOrError)
      .Field("cash3000", &IAPResource::cash3000)
      .Field("gold200", &IAPResource::gold200)
      .Field("mainIAPPanel", &IAPResource::mainIAPPanel)
      .Field("goldPanel", &IAPResource::goldPanel)
      .Field("cashPanel", &IAPResource::cashPanel);
}

// Recognises the panel by the address of its reference, not by the entity it refers to. Pass one
// of the three members themselves: a copy would match none of them and close every panel.
void IAPResource::ShowOnly(const Ref<Entity>& shown) {
  for (const Ref<Entity>* panel : {&mainIAPPanel, &goldPanel, &cashPanel}) SetPanels(*panel, panel == &shown);
}

void IAPResource::SetMainPanel() { ShowOnly(mainIAPPanel); }
void IAPResource::SetGoldPanel() { ShowOnly(goldPanel); }
void IAPResource::SetCashPanel() { ShowOnly(cashPanel); }

void IAPResource::CloseIAPPanel() {
  for (const Ref<Entity>* panel : {&mainIAPPanel, &goldPanel, &cashPanel}) SetPanels(*panel, false);
}

void IAPResource::SetPanels(const Ref<Entity>& panel, bool status) { StoreWidgets::SetActive(panel, status); }

void IAPResource::ShowPanel(const Ref<Entity>& panel, bool isShow, const std::string& message) {
  // With no panel the message is dropped as well; the text is left as it was.
  if (!panel) return;
  // Set before the panel is switched, so it opens with the new message.
  StoreWidgets::SetText(textForRewardOrInap, message);
  panel->SetActive(isShow);
}

void IAPResource::CloseGreetingPanelOrError() { ShowPanel(greetingPanelOrError, false, ""); }

void IAPResource::GiveRewardedAdReward(bool isAdFinished) { GiveAdReward(isAdFinished, rewardedAdReward); }

void IAPResource::GiveInterstitialAdReward(bool isAdOpenned) { GiveAdReward(isAdOpenned, interstitialAdReward); }

void IAPResource::GiveAdReward(bool paid, int32_t amount) {
  // A failed ad leaves the balance and the record untouched and only shows the apology.
  if (!paid) {
    ShowPanel(greetingPanelOrError, true, "Sorry some error occured");
    return;
  }
  SaveManager& save = SaveManager::Instance();
  save.state.cash += amount;
  // Credited and saved before the message, so the player is told of a reward already handed to the
  // save; the default rewarded amount reads "200 cash".
  save.Save();
  ShowPanel(greetingPanelOrError, true,
            "Hurrah ! You have successfuly recieved reward of " + std::to_string(amount) + " cash");
}
