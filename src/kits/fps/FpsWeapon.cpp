/*
 * Runs the weapon on game time: Update first ends a reload that is due, then passes the player's
 * zoom on to the camera controller. Fire decides whether a shot may go and counts it, Shoot casts
 * the ray and sets off effects and recoil, and HandleHit hands the hit to the handlers. The
 * controller and the Ironsights above are looked up at each use. The weapon leaves its zoom, sway
 * and reload state in them, so OnDisable has to take it back.
 */
#include "kits/fps/FpsWeapon.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "kits/fps/FpsCameraController.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/Ironsights.h"
#include "kits/fps/WeaponHitHandler.h"

namespace {

// Turns an effect so its forward (-Z), the way its particles fly, leaves the surface.
glm::quat FacingAway(const glm::vec3& normal) {
  // quatLookAt needs an up vector that is not parallel to the direction. On a floor or ceiling the
  // normal is along Y, so Z stands in.
  const glm::vec3 up = std::abs(normal.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  return glm::quatLookAt(glm::normalize(normal), up);
}

}  // namespace

void FpsWeapon::Reflect(TypeBuilder<FpsWeapon>& t) {
  t.Field("damage", &FpsWeapon::damage, {0, 1e6})
      .Field("timeBetweenShots", &FpsWeapon::timeBetweenShots, {0, 3600})
      .Field("roundsLeft", &FpsWeapon::roundsLeft, {0, 1e6})
      .Field("roundsPerReload", &FpsWeapon::roundsPerReload, {0, 1e6})
      .Field("roundsPerMagazine", &FpsWeapon::roundsPerMagazine, {0, 1e6})
      .Field("reloadTime", &FpsWeapon::reloadTime, {0, 3600})
      .Field("zoomedFieldOfView", &FpsWeapon::zoomedFieldOfView, {1, 179})
      .Field("idleSway", &FpsWeapon::idleSway, {0, 100})
      .Field("zoomedSway", &FpsWeapon::zoomedSway, {0, 100})
      .Field("recoilKick", &FpsWeapon::recoilKick, {0, 90})
      .Field("range", &FpsWeapon::range, {0, 100000})
      .Field("hitLayers", &FpsWeapon::hitLayers)
      .Field("muzzle", &FpsWeapon::muzzle)
      .Field("weaponModel", &FpsWeapon::weaponModel)
      .Field("muzzleFlash", &FpsWeapon::muzzleFlash)
      .Field("impactEffect", &FpsWeapon::impactEffect)
      .Field("fireSound", &FpsWeapon::fireSound)
      .Field("reloadSound", &FpsWeapon::reloadSound)
      .Field("emptySound", &FpsWeapon::emptySound)
      .Field("onFire", &FpsWeapon::onFire)
      .Field("onReload", &FpsWeapon::onReload)
      .Operation("Fire", &FpsWeapon::FireFromScene)
      .Operation("Reload", &FpsWeapon::Reload)
      .Operation("SetZoomed", &FpsWeapon::SetZoomed);
}

FpsCameraController* FpsWeapon::cameraController() const { return entity().GetInParent<FpsCameraController>(); }

Camera* FpsWeapon::aimCamera() const {
  if (const FpsCameraController* controller = cameraController()) {
    if (Camera* camera = controller->camera()) return camera;
  }
  return Camera::main();
}

void FpsWeapon::Update() {
  // This comes before SetZoomed, so the view can narrow again in the same frame the reload ends.
  if (reloading_ && Time::time() - reloadStarted_ >= reloadTime) FinishReload();
  const FpsPlayer* player = entity().GetInParent<FpsPlayer>();
  // The player's flag overwrites whatever an outside SetZoomed call set before; with no FpsPlayer
  // above, the weapon is unzoomed.
  SetZoomed(player && player->zoomed);
}

void FpsWeapon::SetZoomed(bool zoomed) {
  zoomed_ = zoomed;
  FpsCameraController* controller = cameraController();
  if (!controller) return;
  // `zoomed_` keeps the request during a reload, while the view goes wide; the 0 passed below
  // makes the controller fall back to its normal field of view.
  const bool narrowed = zoomed && !reloading_;
  controller->SetTargetFieldOfView(narrowed ? zoomedFieldOfView : 0.0f);
  controller->SetSway(narrowed ? zoomedSway : 0.0f);
}

// Put away: the reload is lost and the view goes back to normal.
void FpsWeapon::OnDisable() {
  // Rounds are added only in FinishReload, so a reload dropped here restores none.
  reloading_ = false;
  if (Ironsights* sights = entity().GetInParent<Ironsights>()) sights->reloading = false;
  if (FpsCameraController* controller = cameraController()) {
    controller->SetTargetFieldOfView(0.0f);
    controller->SetSway(0.0f);
  }
}

bool FpsWeapon::readyToFire() const {
  return isActiveAndEnabled() && !reloading_ && roundsLeft > 0 && Time::time() - lastShot_ >= timeBetweenShots;
}

bool FpsWeapon::Fire() {
  // The same tests as readyToFire except for the rounds, since an empty weapon must get past them
  // to click and reload. `lastShot_` starts at minus infinity, so the first shot never waits.
  if (!isActiveAndEnabled() || reloading_ || Time::time() - lastShot_ < timeBetweenShots) return false;
  if (roundsLeft <= 0) {
    PlaySound(emptySound);
    Reload();
    return false;
  }
  const Camera* camera = aimCamera();
  // Checked before the round is taken, so a shot with no camera to leave from costs nothing.
  if (!camera) return false;
  // The count and the time are updated before Shoot runs listeners and handlers. One that calls
  // Fire again then sees the round gone and is held back by `timeBetweenShots`.
  --roundsLeft;
  ++shotsFired_;
  lastShot_ = Time::time();
  Shoot(*camera);
  return true;
}

void FpsWeapon::Shoot(const Camera& camera) {
  const Transform& eye = camera.transform();
  RaycastHit hit;
  // The ray is cast before the effects, the event and the recoil, so the shot follows the aim as
  // it was when fired.
  const bool struck =
      Physics::Raycast(eye.Position(), eye.Forward(), &hit, range, hitLayers.bits, QueryTriggerInteraction::Ignore);
  if (muzzleFlash) {
    // Without a muzzle the flash appears at the weapon itself; either way it is parented there and
    // moves along.
    Transform* at = muzzle ? muzzle.Get() : &transform();
    Instantiate(*muzzleFlash, at->Position(), at->Rotation(), &at->entity());
  }
  PlaySound(fireSound);
  onFire.Invoke();
  if (struck) HandleHit(hit);
  if (FpsCameraController* controller = cameraController()) controller->AddKick(recoilKick);
  if (Ironsights* sights = entity().GetInParent<Ironsights>()) sights->Kick();
}

void FpsWeapon::HandleHit(const RaycastHit& hit) {
  if (impactEffect) Instantiate(*impactEffect, hit.point, FacingAway(hit.normal));
  Entity& self = entity();
  // Size and element are read afresh on each pass, so no iterator is held while a handler changes
  // the component list.
  for (size_t i = 0; i < self.components().size(); ++i) {
    Component* component = self.components()[i].get();
    auto* handler = dynamic_cast<WeaponHitHandler*>(component);
    if (handler && !handler->destroyQueued() && handler->isActiveAndEnabled()) handler->HandleHit(hit, *this);
  }
}

void FpsWeapon::Reload() {
  if (!isActiveAndEnabled() || reloading_ || roundsLeft >= roundsPerMagazine) return;
  // Set before `onReload` is called, so a listener finds the reload running and a second Reload
  // from it does nothing.
  reloading_ = true;
  reloadStarted_ = Time::time();
  if (Ironsights* sights = entity().GetInParent<Ironsights>()) sights->reloading = true;
  PlaySound(reloadSound);
  onReload.Invoke();
}

void FpsWeapon::FinishReload() {
  reloading_ = false;
  // With 3 rounds left, 5 per reload and a magazine of 5, the result is 5, not 8; with 1 per
  // reload it is 4.
  roundsLeft = std::min(roundsPerMagazine, roundsLeft + roundsPerReload);
  if (Ironsights* sights = entity().GetInParent<Ironsights>()) sights->reloading = false;
}

float FpsWeapon::reloadProgress() const {
  if (!reloading_) return 0.0f;
  // A reload without duration counts as complete, which also avoids dividing by zero; the next
  // Update ends it.
  if (reloadTime <= 0.0f) return 1.0f;
  return std::clamp((Time::time() - reloadStarted_) / reloadTime, 0.0f, 1.0f);
}

void FpsWeapon::PlaySound(const std::shared_ptr<AudioClip>& clip) const {
  if (!clip) return;
  if (auto* source = Get<AudioSource>()) source->PlayOneShot(clip);
}
