/*
 * Exposes the zoom flag and its operations by name; FpsWeapon::Update reads the flag.
 */
#include "kits/fps/FpsPlayer.h"

void FpsPlayer::Reflect(TypeBuilder<FpsPlayer>& t) {
  t.Field("zoomed", &FpsPlayer::zoomed)
      .Operation("ToggleZoom", &FpsPlayer::ToggleZoom)
      .Operation("SetZoomed", &FpsPlayer::SetZoomed);
}
