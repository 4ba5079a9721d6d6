/*
 * Shows one supply at a time and sells it in lots of `skillAmount`. `currentSkill` indexes the
 * supplies list, and the display helpers read the supply on show through SupplyOnShow.
 * InitSupplies has to run first: it starts at supply 0, brings the counts in line with the record
 * and fills the panel. Counts are kept in the save record by supply title, and TransferToDB copies
 * them into the record's own radar cell and spanky bar fields.
 */
#include "game/economy/store/SuppliesManager.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/SuppliesList.h"
#include "game/core/SaveManager.h"
#include "game/economy/EnergyManager.h"
#include "game/economy/store/StoreWidgets.h"

using StoreWidgets::SetActive;
using StoreWidgets::SetText;

void SuppliesManager::Reflect(TypeBuilder<SuppliesManager>& t) {
  t.Field("suppliesList", &SuppliesManager::suppliesList)
      .Field("weaponBuyPanel", &SuppliesManager::weaponBuyPanel)
      .Field("suppliesPanel", &SuppliesManager::suppliesPanel)
      .Field("insufficientMoneyOrGoldDialog", &SuppliesManager::insufficientMoneyOrGoldDialog)
      .Field("skillImage", &SuppliesManager::skillImage)
      .Field("costIcon", &SuppliesManager::costIcon)
      .Field("cashCostSprite", &SuppliesManager::cashCostSprite)
      .Field("goldCostSprite", &SuppliesManager::goldCostSprite)
      .Field("skillTitleText", &SuppliesManager::skillTitleText)
      .Field("skillCounterText", &SuppliesManager::skillCounterText)
      .Field("supplyBuyCostText", &SuppliesManager::supplyBuyCostText)
      .Field("availableCashText", &SuppliesManager::availableCashText)
      .Field("availableGoldText", &SuppliesManager::availableGoldText)
      .Field("nextButton", &SuppliesManager::nextButton)
      .Field("previousButton", &SuppliesManager::previousButton)
      .Field("currentSkill", &SuppliesManager::currentSkill);
}

int SuppliesManager::SupplyCount() const {
  return suppliesList ? static_cast<int>(suppliesList->suppliesInfo.size()) : 0;
}

// Null means there is nothing to show: no list, an empty list or an index out of range, which is
// possible because `currentSkill` is also a reflected field. The pointer leads into the list's own
// storage, so it must not be kept across a change to that list.
const SupplyInfo* SuppliesManager::SupplyOnShow() const {
  if (currentSkill < 0 || currentSkill >= SupplyCount()) return nullptr;
  return &suppliesList->suppliesInfo[static_cast<size_t>(currentSkill)];
}

// Every supply's stored count is brought in line with the record first and copied back
// after, so a count the record changed elsewhere (radar cells spent in a mission) survives
// whatever order the supplies are listed in.
void SuppliesManager::InitSupplies() {
  currentSkill = 0;
  NextButtonState();
  PreviousButtonState();
  if (suppliesList) {
    SaveManager& save = SaveManager::Instance();
    for (int i = 0; i < SupplyCount(); ++i) {
      const SupplyInfo& supply = suppliesList->suppliesInfo[static_cast<size_t>(i)];
      save.SetStartSkillsValue(*suppliesList, i, supply.title, supply.skillAmount);
    }
    // Has to follow the whole loop: TransferToDB reads every supply's count by title, so each
    // count must be settled before the first is copied.
    TransferToDB();
    ShowSupplyTexts();
  }
  ShowBalance();
  SetCostIcon();
  SetSkillImage();
  SetInsufficientDialog(false);
  SaveManager::Instance().Save();
}

void SuppliesManager::TransferToDB() {
  if (!suppliesList) return;
  SaveManager& save = SaveManager::Instance();
  for (const SupplyInfo& supply : suppliesList->suppliesInfo) {
    // The count is looked up by title but stored by type, so if two supplies share a type, the one
    // later in the list decides the field.
    switch (supply.supplyType) {
      case SupplyType::RadarCells: save.state.radarCells = save.GetSkillsValue(supply.title); break;
      case SupplyType::SpankyBars: save.state.spankyBars = save.GetSkillsValue(supply.title); break;
    }
  }
  save.Save();
}

// The title comes first, then one space, then the number: "Gold" with 5 reads "Gold 5".
void SuppliesManager::SetOtherText(const Ref<Text>& text, int value, const std::string& showTitleText) {
  SetText(text, showTitleText + " " + std::to_string(value));
}

void SuppliesManager::ShowSupplyTexts() {
  const SupplyInfo* supply = SupplyOnShow();
  if (!supply) return;
  SetOtherText(skillCounterText, SaveManager::Instance().GetSkillsValue(supply->title), "");
  SetOtherText(supplyBuyCostText, supply->purchaseCost, "");
  SetText(skillTitleText, supply->title);
}

void SuppliesManager::ShowBalance() {
  const SaveState& state = SaveManager::Instance().state;
  SetOtherText(availableCashText, state.cash, "");
  SetOtherText(availableGoldText, state.golds, "");
}

void SuppliesManager::NextSkill() {
  if (!suppliesList) {
    Log::Error("No Supply List Found");
    return;
  }
  // Stops at the last supply: with three supplies, index 1 moves to 2 and index 2 stays. The
  // helpers below read the new index, so the step comes before them.
  if (currentSkill + 1 != SupplyCount()) ++currentSkill;
  NextButtonState();
  PreviousButtonState();
  SetCostIcon();
  SetSkillImage();
  ShowSupplyTexts();
}

void SuppliesManager::PreviousSkill() {
  if (!suppliesList) {
    Log::Error("No Supply List Found");
    return;
  }
  if (currentSkill > 0) --currentSkill;
  PreviousButtonState();
  NextButtonState();
  SetCostIcon();
  SetSkillImage();
  ShowSupplyTexts();
}

void SuppliesManager::NextButtonState() {
  // An empty or missing list counts 0 supplies, so the button is hidden then as well.
  SetActive(nextButton, currentSkill + 1 < SupplyCount());
  SetCostIcon();
}

void SuppliesManager::PreviousButtonState() {
  SetActive(previousButton, currentSkill != 0);
  SetCostIcon();
}

// Chooses the currency sprite by how the supply is paid for. If that sprite is not configured,
// ShowAtNativeSize leaves the icon as it was.
void SuppliesManager::SetCostIcon() {
  const SupplyInfo* supply = SupplyOnShow();
  if (!supply) return;
  switch (supply->buyWith) {
    case BuyWith::Cash: StoreWidgets::ShowAtNativeSize(costIcon, cashCostSprite); break;
    case BuyWith::Gold: StoreWidgets::ShowAtNativeSize(costIcon, goldCostSprite); break;
  }
}

void SuppliesManager::SetSkillImage() {
  const SupplyInfo* supply = SupplyOnShow();
  if (supply && skillImage) skillImage->sprite = supply->referenceSprite;
}

// Each press is a purchase of its own: two presses buy two lots and pay twice.
void SuppliesManager::BuySkill() {
  const SupplyInfo* supply = SupplyOnShow();
  if (!supply) {
    Log::Error("No Supply List Found");
    return;
  }
  SaveManager& save = SaveManager::Instance();
  // `suppliesList` can be dereferenced here because SupplyOnShow returned a supply, which it does
  // only when the list exists. A refusal ends the purchase before any count changes.
  if (!save.IsSkillPurchaseable(*suppliesList, currentSkill)) {
    SetInsufficientDialog(true);
    return;
  }
  save.AddSkills(supply->title, supply->skillAmount);
  // Runs after AddSkills so that the copied radar cell or spanky bar count already includes the
  // new lot.
  TransferToDB();
  SetOtherText(skillCounterText, save.GetSkillsValue(supply->title), "");
  if (supply->supplyType == SupplyType::SpankyBars) AddEnergyBars(supply->skillAmount);
  ShowBalance();
}

// Spanky bars also fill the energy: the record takes the whole amount, the energy timer
// caps its own count at its maximum. Saved at once, as the price paid for it was.
void SuppliesManager::AddEnergyBars(int amount) {
  SaveManager& save = SaveManager::Instance();
  save.state.remainingEnergyBars += amount;
  EnergyManager& energy = EnergyManager::Instance();
  // The timer is given the new total, not the increment: 3 bars left plus a lot of 5 passes 8.
  energy.energyTimer.SetRemainEnergyBars(save.state.remainingEnergyBars);
  energy.SetFillBars();
  // The save inside TransferToDB ran before `remainingEnergyBars` was raised, so this second one
  // is needed to store the bars.
  save.Save();
}

void SuppliesManager::OpenSupplies() {
  SetActive(weaponBuyPanel, false);
  SetActive(suppliesPanel, true);
}

void SuppliesManager::SetSuppliesPanel(bool status) { SetActive(suppliesPanel, status); }

void SuppliesManager::SetInsufficientDialog(bool isShow) { SetActive(insufficientMoneyOrGoldDialog, isShow); }
