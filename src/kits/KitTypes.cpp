/*
 * Runs the registration function of each kit included here, so a caller needs one call; a new kit
 * needs both its include and its call.
 */
#include "kits/KitTypes.h"

#include "kits/camera_path/CameraPathKitTypes.h"
#include "kits/controls/ControlsKitTypes.h"
#include "kits/fps/FpsKitTypes.h"
#include "kits/hud_markers/HudMarkerKitTypes.h"
#include "kits/lighting/LightingKitTypes.h"

void RegisterKitTypes() {
  RegisterCameraPathKitTypes();
  RegisterHudMarkerKitTypes();
  RegisterLightingKitTypes();
  RegisterFpsKitTypes();
  RegisterControlsKitTypes();
}
