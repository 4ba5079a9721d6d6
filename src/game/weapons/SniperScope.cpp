/*
 * Drives the overlay and the weapon camera from one flag in opposite directions; a reference that
 * is unset is skipped and the other still switches.
 */
#include "game/weapons/SniperScope.h"

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

void SniperScope::Reflect(TypeBuilder<SniperScope>& t) {
  t.Field("scopeImage", &SniperScope::scopeImage).Field("weaponCamera", &SniperScope::weaponCamera);
}

void SniperScope::SetScope(bool scopeStatus) {
  if (weaponCamera) weaponCamera->entity().SetActive(!scopeStatus);
  if (scopeImage) scopeImage->entity().SetActive(scopeStatus);
}
