/*
 * Reflects the button controls. Each takes its bindings and events from ScreenControl through
 * Base, so only FireControl adds a field of its own; otherwise the buttons differ in the default
 * bindings their constructors set.
 */
#include "kits/controls/ControlButtons.h"

void FireControl::Reflect(TypeBuilder<FireControl>& t) {
  t.Base<ScreenControl>().Field("repeatWhileHeld", &FireControl::repeatWhileHeld);
}
void ZoomControl::Reflect(TypeBuilder<ZoomControl>& t) { t.Base<ScreenControl>(); }
void ReloadControl::Reflect(TypeBuilder<ReloadControl>& t) { t.Base<ScreenControl>(); }
void RadarControl::Reflect(TypeBuilder<RadarControl>& t) { t.Base<ScreenControl>(); }
void MoveLeftControl::Reflect(TypeBuilder<MoveLeftControl>& t) { t.Base<ScreenControl>(); }
void MoveRightControl::Reflect(TypeBuilder<MoveRightControl>& t) { t.Base<ScreenControl>(); }
void PauseControl::Reflect(TypeBuilder<PauseControl>& t) { t.Base<ScreenControl>(); }
void SkipControl::Reflect(TypeBuilder<SkipControl>& t) { t.Base<ScreenControl>(); }
