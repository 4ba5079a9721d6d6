#pragma once

#include "engine/core/Reflection.h"
#include "game/economy/store/SuppliesManager.h"
#include "game/economy/store/WeaponsManager.h"

class Text;

// The store front of the menu: receives every button of the weapon store, upgrade and
// supplies panels, forwards it to the weapons or supplies manager, keeps the cash and
// gold texts current and plays the click.
class StoreManager : public Component {
 public:
  Ref<Text> cashText;
  Ref<Text> goldText;
  WeaponsManager weaponManager;
  SuppliesManager suppliesManager;

  static void Reflect(TypeBuilder<StoreManager>& t);
  void Start() override;

  void PrimaryWeapon();
  void SecondaryWeapon();
  void NextWeapon();
  void PreviousWeapon();
  void BuyOrSelectWeapon();
  void WeaponUpgradeMenu();
  void NextUpgradeWeapon();
  void PreviousUpgradeWeapon();
  void UpgradePower();
  void UpgradeZoom();
  void UpgradeStability();
  void UpgradeCapacity();
  void SuppliesMenu();
  void NextSkill();
  void PreviousSkill();
  void BuySkill();
  void Back();
  void SetInsufficientMoneyOrGoldDialog(bool isShow);
  void UpdateGoldAndCashText();

 private:
  static void SetText(const Ref<Text>& text, int value);
  static void Click();
};
