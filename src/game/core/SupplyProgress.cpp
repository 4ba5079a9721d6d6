#include "engine/core/PlayerPrefs.h"
#include "game/content/SuppliesList.h"
#include "game/core/SaveManager.h"

namespace {

const SupplyInfo& SupplyAt(const SuppliesList& list, int supply) {
  return list.suppliesInfo[static_cast<size_t>(supply)];
}

}  // namespace

// Pays one purchase from the supply's currency; the caller adds the bought amount.
bool SaveManager::IsSkillPurchaseable(const SuppliesList& supplyList, int currentSkill) {
  const SupplyInfo& supply = SupplyAt(supplyList, currentSkill);
  int32_t* balance = supply.buyWith == BuyWith::Gold   ? &state.golds
                     : supply.buyWith == BuyWith::Cash ? &state.cash
                                                       : nullptr;
  if (!balance) {
    Save();
    return false;
  }
  if (*balance < supply.purchaseCost) return false;
  *balance = static_cast<int32_t>(static_cast<int64_t>(*balance) - supply.purchaseCost);
  return true;
}

// Once a supply's key exists, the record's count (which missions spend) is the authority.
void SaveManager::SetStartSkillsValue(const SuppliesList& supplies, int current, std::string_view skillTitle,
                                      int skillStartValue) {
  if (!PlayerPrefs::HasKey(skillTitle)) {
    PlayerPrefs::SetInt(skillTitle, skillStartValue);
    return;
  }
  switch (SupplyAt(supplies, current).supplyType) {
    case SupplyType::RadarCells: PlayerPrefs::SetInt(skillTitle, state.radarCells); break;
    case SupplyType::SpankyBars: PlayerPrefs::SetInt(skillTitle, state.spankyBars); break;
  }
}

void SaveManager::AddSkills(std::string_view skillTitle, int skillStartValue) {
  if (PlayerPrefs::HasKey(skillTitle)) PlayerPrefs::SetInt(skillTitle, PlayerPrefs::GetInt(skillTitle) + skillStartValue);
}

int SaveManager::GetSkillsValue(std::string_view skillTitle) const { return PlayerPrefs::GetInt(skillTitle); }
