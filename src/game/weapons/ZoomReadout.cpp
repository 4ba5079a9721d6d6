/*
 * Shows the sniper rifle's zoom as text: a field of view of 15 degrees gives 60 / 15, written
 * "4.0x".
 */
#include "game/weapons/ZoomReadout.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/WeaponSwitcher.h"

namespace {
constexpr int kSniperSlot = 1;
constexpr float kFieldOfViewAtZoomOne = 60.0f;
}  // namespace

void ZoomReadout::Reflect(TypeBuilder<ZoomReadout>& t) {
  t.Field("readout", &ZoomReadout::readout).Field("playerWeapons", &ZoomReadout::playerWeapons);
}

void ZoomReadout::Update() {
  const FpsWeapon* sniper = playerWeapons ? playerWeapons->WeaponAt(kSniperSlot) : nullptr;
  // A field of view of zero or less is skipped because it gives no usable quotient, and an
  // unchanged one to avoid writing the same text every frame.
  if (!readout || !sniper || sniper->zoomedFieldOfView <= 0.0f || sniper->zoomedFieldOfView == shownFieldOfView_)
    return;
  shownFieldOfView_ = sniper->zoomedFieldOfView;
  char text[16];
  std::snprintf(text, sizeof text, "%.1fx", kFieldOfViewAtZoomOne / shownFieldOfView_);
  readout->SetText(text);
}
