/*
 * Exposes a supply's fields to reflection by name, with its type and currency as enums named
 * through EnumNames.
 */
#include "game/content/SupplyInfo.h"

void SupplyInfo::Reflect(TypeBuilder<SupplyInfo>& t) {
  t.Field("title", &SupplyInfo::title)
      .Field("supplyType", &SupplyInfo::supplyType)
      .Field("buyWith", &SupplyInfo::buyWith)
      .Field("purchaseCost", &SupplyInfo::purchaseCost)
      .Field("skillAmount", &SupplyInfo::skillAmount)
      .Field("referenceSprite", &SupplyInfo::referenceSprite);
}
