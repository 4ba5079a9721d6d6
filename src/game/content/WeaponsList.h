#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"
#include "game/content/WeaponEnums.h"
#include "game/content/WeaponInfo.h"

// A content asset listing the weapons of one slot. A weapon is identified by its
// index in `weapons`; the asset's name is part of the stored progress keys, so a
// shipped list never changes its name. At most 32 weapons (ownership bit sets).
class WeaponsList : public Asset {
 public:
  WeaponType weaponType = WeaponType::Primary;
  std::vector<WeaponInfo> weapons;

  static void Reflect(TypeBuilder<WeaponsList>& t);
};
