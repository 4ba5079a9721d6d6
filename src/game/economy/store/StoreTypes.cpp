/*
 * Registers the store's components and records with the shared registry that TypeRegistry::Get()
 * returns, which makes them known to the reflection system. WeaponsManager and SuppliesManager go
 * in ahead of StoreManager, which holds one of each by value.
 */
#include "game/economy/store/StoreTypes.h"

#include "engine/core/Reflection.h"
#include "game/economy/store/CarriedWeaponMark.h"
#include "game/economy/store/IAPManager.h"
#include "game/economy/store/IAPResource.h"
#include "game/economy/store/StatisticBar.h"
#include "game/economy/store/StoreManager.h"
#include "game/economy/store/SuppliesManager.h"
#include "game/economy/store/UpgradeAdvice.h"
#include "game/economy/store/WeaponsManager.h"

void RegisterStoreTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<WeaponsManager>();
  registry.Register<SuppliesManager>();
  registry.Register<StoreManager>();
  registry.Register<IAPResource>();
  registry.Register<IAPManager>();
  registry.Register<StatisticBar>();
  registry.Register<CarriedWeaponMark>();
  registry.Register<UpgradeAdvice>();
}
