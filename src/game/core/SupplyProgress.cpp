/*
 * Sells supplies and keeps a count for each one in the keyed progress store, under the supply's
 * title. The price comes out of the player record, while the count lives under its key, so a
 * purchase has two halves: the payment here, then AddSkills by the caller. SetStartSkillsValue has
 * to run first for a title, because AddSkills ignores a title that has no key yet.
 */
#include "game/content/SuppliesList.h"
#include "game/core/CatalogueEntry.h"
#include "game/core/PriceRules.h"
#include "game/core/ProgressStore.h"
#include "game/core/SaveManager.h"

bool SaveManager::IsSkillPurchaseable(const SuppliesList& supplyList, int currentSkill) {
  const SupplyInfo* supply = CatalogueEntry(supplyList.suppliesInfo, currentSkill, supplyList.name);
  if (!supply) return false;
  const SupplyPurchaseDecision decision = DecideSupplyPurchase(state, *supply);
  if (decision.saveRecord) Save();
  // Runs after the save above, so the payment stays in memory until a later Save().
  if (decision.buy) ApplyPayment(state, decision.payment);
  return decision.buy;
}

// Once a supply's key exists, the record's count (which missions spend) is the authority.
void SaveManager::SetStartSkillsValue(const SuppliesList& supplies, int current, std::string_view skillTitle,
                                      int skillStartValue) {
  // A missing key takes the start value and the record is not consulted. With a key holding 5 and
  // a record holding 3 radar cells, the key becomes 3.
  if (!ProgressStore::ReadValue(skillTitle)) {
    ProgressStore::WriteInt(skillTitle, skillStartValue);
    return;
  }
  const SupplyInfo* supply = CatalogueEntry(supplies.suppliesInfo, current, supplies.name);
  if (!supply) return;
  switch (supply->supplyType) {
    case SupplyType::RadarCells: ProgressStore::WriteInt(skillTitle, state.radarCells); break;
    case SupplyType::SpankyBars: ProgressStore::WriteInt(skillTitle, state.spankyBars); break;
  }
}

void SaveManager::AddSkills(std::string_view skillTitle, int skillStartValue) {
  if (ProgressStore::ReadValue(skillTitle)) {
    // Summed in 64 bits because a signed 32-bit overflow would be undefined behaviour.
    const int64_t sum = int64_t{ProgressStore::ReadInt(skillTitle)} + skillStartValue;
    ProgressStore::WriteInt(skillTitle, static_cast<int32_t>(sum));
  }
}

int SaveManager::GetSkillsValue(std::string_view skillTitle) const { return ProgressStore::ReadInt(skillTitle); }
