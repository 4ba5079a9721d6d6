#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"
#include "game/content/SupplyInfo.h"

// A content asset listing the supplies; a supply is identified by its index.
// Radar cells come first: the store's start-up copies counts back into the player
// record in list order, and the record is the authority for radar cells.
class SuppliesList : public Asset {
 public:
  std::vector<SupplyInfo> suppliesInfo;

  static void Reflect(TypeBuilder<SuppliesList>& t);
};
