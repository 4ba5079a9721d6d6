/*
 * Poses the weapon holder each frame from the rest pose saved in Awake, plus offsets for aiming,
 * dipping, recoil and idle sway. LateUpdate asks the switcher for the weapon in hand, reads its
 * reload and zoom state, and moves the eased values toward it. The offsets are added to the rest
 * pose rather than to the last frame's, so no error builds up.
 */
#include "kits/fps/Ironsights.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/WeaponSwitcher.h"

namespace {
float Ease(float rate, float seconds) { return 1.0f - std::exp(-rate * seconds); }
float Smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  // A curve that is flat at both ends: 0.25 gives about 0.16, 0.5 gives 0.5.
  return x * x * (3.0f - 2.0f * x);
}
// Down over the first quarter, held, up over the last quarter.
constexpr float kDipEdge = 0.25f;
}  // namespace

void Ironsights::Reflect(TypeBuilder<Ironsights>& t) {
  t.Field("reloading", &Ironsights::reloading)
      .Field("switcher", &Ironsights::switcher)
      .Field("aimOffset", &Ironsights::aimOffset)
      .Field("aimSpeed", &Ironsights::aimSpeed, {0, 1000})
      .Field("reloadDip", &Ironsights::reloadDip, {0, 10})
      .Field("reloadTilt", &Ironsights::reloadTilt, {-90, 90})
      .Field("drawTime", &Ironsights::drawTime, {0, 10})
      .Field("kickBack", &Ironsights::kickBack, {0, 1})
      .Field("kickRecovery", &Ironsights::kickRecovery, {0, 1000})
      .Field("swayDistance", &Ironsights::swayDistance, {0, 1});
}

void Ironsights::Awake() {
  restPosition_ = transform().LocalPosition();
  restRotation_ = transform().LocalRotation();
  if (!switcher) switcher = entity().GetInParent<WeaponSwitcher>();
}

float Ironsights::ReloadDip(float progress) const {
  // The smaller of the way down and the way up. At progress 0.125 they are 0.5 and 1, giving half
  // a dip; at 0.5 both are 1; at 0.875 the second brings it back to half.
  return std::min(Smooth(progress / kDipEdge), Smooth((1.0f - progress) / kDipEdge));
}

void Ironsights::LateUpdate() {
  const WeaponSwitcher* weapons = switcher.Get();
  const FpsWeapon* weapon = weapons ? weapons->activeWeapon() : nullptr;
  Entity* inHand = weapon ? &weapon->entity() : nullptr;
  // `drawn_` starts null, so the first weapon also rises into view.
  if (inHand != drawn_.Get()) {
    drawn_ = inHand;
    drawStarted_ = Time::time();
  }
  reloading = weapon && weapon->reloading();
  const float dt = Time::deltaTime();
  const bool aiming = weapon && weapon->zoomed() && !reloading;
  aim_ += ((aiming ? 1.0f : 0.0f) - aim_) * Ease(aimSpeed, dt);
  kick_ -= kick_ * Ease(kickRecovery, dt);
  // Runs from 1 at the moment of drawing down to 0 after `drawTime`; a draw time of 0 skips both
  // the rise and the division.
  const float drawing = drawTime > 0.0f ? 1.0f - Smooth((Time::time() - drawStarted_) / drawTime) : 0.0f;
  // The larger value counts, not the sum, so a reload begun while the weapon still rises goes no
  // deeper than one full dip.
  dip_ = std::max(reloading ? ReloadDip(weapon->reloadProgress()) : 0.0f, drawing);

  const float t = Time::time();
  const float sway = weapon ? weapon->idleSway * swayDistance * (1.0f - aim_) : 0.0f;
  const glm::vec3 swayOffset{sway * std::sin(t * 1.1f), sway * 0.6f * std::sin(t * 2.2f + 0.5f), 0.0f};
  // Forward is -Z, so a positive z pushes the weapon back toward the eye.
  const glm::vec3 offset = aimOffset * aim_ + glm::vec3(0.0f, -reloadDip * dip_, kickBack * kick_) + swayOffset;
  transform().SetLocalPosition(restPosition_ + offset);
  transform().SetLocalRotation(restRotation_ * glm::angleAxis(glm::radians(-reloadTilt * dip_), glm::vec3(1, 0, 0)));
}
