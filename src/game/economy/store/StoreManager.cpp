/*
 * Serves as the single entry point for the store's buttons, passing each action to the weapons or
 * supplies manager and adding the click sound. Actions that can spend money are followed by
 * UpdateGoldAndCashText, which reads the balance from the save state; it must therefore run after
 * the purchase. Moving between items leaves the balance alone and skips that refresh. The two
 * managers are held by value and share the cash and gold display kept here.
 */
#include "game/economy/store/StoreManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/economy/store/StoreWidgets.h"
#include "game/frontend/ClickSound.h"

void StoreManager::Reflect(TypeBuilder<StoreManager>& t) {
  t.Field("cashText", &StoreManager::cashText)
      .Field("goldText", &StoreManager::goldText)
      .Field("weaponManager", &StoreManager::weaponManager)
      .Field("suppliesManager", &StoreManager::suppliesManager)
      .Operation("PrimaryWeapon", &StoreManager::PrimaryWeapon)
      .Operation("SecondaryWeapon", &StoreManager::SecondaryWeapon)
      .Operation("NextWeapon", &StoreManager::NextWeapon)
      .Operation("PreviousWeapon", &StoreManager::PreviousWeapon)
      .Operation("BuyOrSelectWeapon", &StoreManager::BuyOrSelectWeapon)
      .Operation("WeaponUpgradeMenu", &StoreManager::WeaponUpgradeMenu)
      .Operation("NextUpgradeWeapon", &StoreManager::NextUpgradeWeapon)
      .Operation("PreviousUpgradeWeapon", &StoreManager::PreviousUpgradeWeapon)
      .Operation("UpgradePower", &StoreManager::UpgradePower)
      .Operation("UpgradeZoom", &StoreManager::UpgradeZoom)
      .Operation("UpgradeStability", &StoreManager::UpgradeStability)
      .Operation("UpgradeCapacity", &StoreManager::UpgradeCapacity)
      .Operation("SuppliesMenu", &StoreManager::SuppliesMenu)
      .Operation("NextSkill", &StoreManager::NextSkill)
      .Operation("PreviousSkill", &StoreManager::PreviousSkill)
      .Operation("BuySkill", &StoreManager::BuySkill)
      .Operation("Back", &StoreManager::Back)
      .Operation("SetInsufficientMoneyOrGoldDialog", &StoreManager::SetInsufficientMoneyOrGoldDialog)
      .Operation("UpdateGoldAndCashText", &StoreManager::UpdateGoldAndCashText);
}

// A record with a negative balance (damaged or edited by hand) is shown as it stands: no
// price is ever covered by it, so nothing can be bought with it, and nothing owned changes.
void StoreManager::Start() {
  const SaveState& state = SaveManager::Instance().state;
  if (state.cash < 0 || state.golds < 0) {
    Log::Error("The record's balance is below zero (cash " + std::to_string(state.cash) + ", gold " +
               std::to_string(state.golds) + "); nothing can be bought with it");
  }
  // The weapon panel starts closed, whatever state the scene left it in.
  weaponManager.WeaponPanelState(false);
  UpdateGoldAndCashText();
  suppliesManager.InitSupplies();
}

// Shared by the button handlers, which call it whether or not the action succeeded, so a refused
// purchase clicks as well.
void StoreManager::Click() { ClickSound::Instance().PlayClickSound(); }

void StoreManager::PrimaryWeapon() {
  weaponManager.PrimaryWeapon();
  Click();
}

void StoreManager::SecondaryWeapon() {
  weaponManager.SecondaryWeapon();
  Click();
}

void StoreManager::NextWeapon() {
  weaponManager.NextWeapon();
  Click();
}

void StoreManager::PreviousWeapon() {
  weaponManager.PreviousWeapon();
  Click();
}

void StoreManager::BuyOrSelectWeapon() {
  weaponManager.BuyOrSelectWeapon();
  // Reads the balance left by the call above; before it, the labels would show the old amount.
  UpdateGoldAndCashText();
  // Buying or selecting changes what can be done with the weapon on show, so its button is worked
  // out again afterwards.
  weaponManager.BuyOrSelectButtonState();
  Click();
}

void StoreManager::WeaponUpgradeMenu() {
  // Entering the upgrade menu goes through the manager's own setup and not just a panel switch.
  weaponManager.InitWeaponUpgrades();
  Click();
}

void StoreManager::NextUpgradeWeapon() {
  weaponManager.NextUpgradeWeapon();
  Click();
}

void StoreManager::PreviousUpgradeWeapon() {
  weaponManager.PreviousUpgradeWeapon();
  Click();
}

void StoreManager::UpgradePower() {
  weaponManager.UpgradePower();
  // The upgrade handlers share this order: upgrade first, then show the balance that remains. A
  // new paid upgrade should keep it.
  UpdateGoldAndCashText();
  Click();
}

void StoreManager::UpgradeZoom() {
  weaponManager.UpgradeZoom();
  UpdateGoldAndCashText();
  Click();
}

void StoreManager::UpgradeStability() {
  weaponManager.UpgradeStability();
  UpdateGoldAndCashText();
  Click();
}

void StoreManager::UpgradeCapacity() {
  weaponManager.UpgradeCapacity();
  UpdateGoldAndCashText();
  Click();
}

void StoreManager::SuppliesMenu() {
  // Opens the supplies that Start has already initialised through InitSupplies.
  suppliesManager.OpenSupplies();
  Click();
}

void StoreManager::NextSkill() {
  suppliesManager.NextSkill();
  Click();
}

void StoreManager::PreviousSkill() {
  suppliesManager.PreviousSkill();
  Click();
}

void StoreManager::BuySkill() {
  suppliesManager.BuySkill();
  Click();
  // The sound may come before or after this line; what matters is that BuySkill has already run.
  UpdateGoldAndCashText();
}

void StoreManager::Back() {
  // Both panels are closed without asking which one is open, so a single Back button serves the
  // two menus.
  weaponManager.WeaponPanelState(false);
  suppliesManager.SetSuppliesPanel(false);
  Click();
}

void StoreManager::SetInsufficientMoneyOrGoldDialog(bool isShow) {
  // The weapons and supplies managers each handle their own dialog, so the state goes to both;
  // closing then works no matter which of them raised it.
  weaponManager.SetInsufficientDialog(isShow);
  suppliesManager.SetInsufficientDialog(isShow);
}

// Also an operation and called from outside after ad rewards, so it takes no amounts and reads the
// current ones each time.
void StoreManager::UpdateGoldAndCashText() {
  const SaveState& state = SaveManager::Instance().state;
  SetText(cashText, state.cash);
  SetText(goldText, state.golds);
}

// Turns the balance into plain digits without grouping, with a minus sign when it is negative.
void StoreManager::SetText(const Ref<Text>& text, int value) { StoreWidgets::SetText(text, std::to_string(value)); }
