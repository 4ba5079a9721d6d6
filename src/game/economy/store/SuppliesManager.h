#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Reflection.h"

class Button;
class Image;
class Sprite;
class SuppliesList;
class Text;
struct SupplyInfo;

// The supplies panel of the store: one supply at a time with its picture, title, owned
// count and price; browsing and buying. Held by the store front and configured with it
// in the scene; every widget reference is optional.
struct SuppliesManager {
  std::shared_ptr<SuppliesList> suppliesList;
  Ref<Entity> weaponBuyPanel;
  Ref<Entity> suppliesPanel;
  Ref<Entity> insufficientMoneyOrGoldDialog;
  Ref<Image> skillImage;
  Ref<Image> costIcon;
  std::shared_ptr<Sprite> cashCostSprite;
  std::shared_ptr<Sprite> goldCostSprite;
  Ref<Text> skillTitleText;
  Ref<Text> skillCounterText;
  Ref<Text> supplyBuyCostText;
  Ref<Text> availableCashText;
  Ref<Text> availableGoldText;
  Ref<Button> nextButton;
  Ref<Button> previousButton;
  int32_t currentSkill = 0;

  static void Reflect(TypeBuilder<SuppliesManager>& t);

  void InitSupplies();
  void OpenSupplies();
  void SetSuppliesPanel(bool status);
  void NextSkill();
  void PreviousSkill();
  void BuySkill();
  void SetInsufficientDialog(bool isShow);

 private:
  void TransferToDB();
  void NextButtonState();
  void PreviousButtonState();
  void SetCostIcon();
  void SetSkillImage();
  static void SetOtherText(const Ref<Text>& text, int value, const std::string& showTitleText);
  void ShowSupplyTexts();
  void ShowBalance();
  static void AddEnergyBars(int amount);
  int SupplyCount() const;
  const SupplyInfo* SupplyOnShow() const;
};
