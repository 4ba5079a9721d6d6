/*
 * Adds the stored light, the snapshot and its marker component to the shared type registry.
 */
#include "kits/lighting/LightingKitTypes.h"

#include "kits/lighting/LightingSnapshot.h"

void RegisterLightingKitTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<StoredLight>();
  registry.Register<LightingSnapshot>();
  registry.Register<AppliedLighting>();
}
