/*
 * Adds the kit's five concrete components to the engine's TypeRegistry; the abstract
 * WeaponHitHandler is not among them.
 */
#include "kits/fps/FpsKitTypes.h"

#include "engine/core/Reflection.h"
#include "kits/fps/FpsCameraController.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/Ironsights.h"
#include "kits/fps/WeaponSwitcher.h"

void RegisterFpsKitTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<FpsPlayer>();
  types.Register<WeaponSwitcher>();
  types.Register<FpsWeapon>();
  types.Register<Ironsights>();
  types.Register<FpsCameraController>();
}
