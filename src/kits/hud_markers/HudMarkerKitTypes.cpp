/*
 * Registers `HudMarker` with the shared type registry when called.
 */
#include "kits/hud_markers/HudMarkerKitTypes.h"

#include "kits/hud_markers/HudMarker.h"

void RegisterHudMarkerKitTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<HudMarker>();
}
