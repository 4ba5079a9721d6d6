/*
 * Makes the weapon types known to the type registry in one call. The list holds components and
 * also the plain structs SniperScope, RifleParts and RifleConfig, which are used inside registered
 * components and have a Reflect of their own.
 */
#include "game/weapons/WeaponsTypes.h"

#include "game/weapons/AddSelectedWeapon.h"
#include "game/weapons/HornetRifleController.h"
#include "game/weapons/ScopeSlider.h"
#include "game/weapons/SniperScope.h"
#include "game/weapons/UI_hornetRifle.h"
#include "game/weapons/WeaponHitDispatcher.h"
#include "game/weapons/ZoomReadout.h"
#include "game/weapons/ZoomState.h"

void RegisterWeaponsTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<SniperScope>();
  registry.Register<ZoomState>();
  registry.Register<ScopeSlider>();
  registry.Register<AddSelectedWeapon>();
  registry.Register<WeaponHitDispatcher>();
  registry.Register<ZoomReadout>();
  registry.Register<RifleParts>();
  registry.Register<RifleConfig>();
  registry.Register<HornetRifleController>();
  registry.Register<UI_hornetRifle>();
}
