/*
 * Registers the controls kit's components with the type registry. ScreenControl is registered
 * ahead of the buttons whose Reflect names it as Base, SwitchControl among them; OnScreenControls,
 * LookArea and ZoomSliderControl name no base there.
 */
#include "kits/controls/ControlsKitTypes.h"

#include "engine/core/Reflection.h"
#include "kits/controls/ControlButtons.h"
#include "kits/controls/LookArea.h"
#include "kits/controls/OnScreenControls.h"
#include "kits/controls/ScreenControl.h"
#include "kits/controls/SwitchControl.h"
#include "kits/controls/ZoomSliderControl.h"

void RegisterControlsKitTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<OnScreenControls>();
  types.Register<ScreenControl>();
  types.Register<LookArea>();
  types.Register<FireControl>();
  types.Register<ZoomControl>();
  types.Register<ZoomSliderControl>();
  types.Register<ReloadControl>();
  types.Register<SwitchControl>();
  types.Register<RadarControl>();
  types.Register<MoveLeftControl>();
  types.Register<MoveRightControl>();
  types.Register<PauseControl>();
  types.Register<SkipControl>();
}
