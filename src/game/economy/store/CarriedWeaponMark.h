#pragma once

#include "engine/core/Reflection.h"

class StoreManager;

// Shows `mark` while the store's weapon on show is the one its list takes into missions
// (the store then offers neither buy nor select), and hides it otherwise.
class CarriedWeaponMark : public Component {
 public:
  Ref<StoreManager> storeManager;
  Ref<Entity> mark;

  static void Reflect(TypeBuilder<CarriedWeaponMark>& t);
  void Update() override;
};
