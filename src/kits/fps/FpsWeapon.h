#pragma once

#include <limits>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"
#include "engine/physics/Physics.h"

class Camera;
class FpsCameraController;
struct RaycastHit;

// A first-person weapon, one per weapon entity under the player's camera. A shot is a ray
// from the camera's centre along its forward, `range` long, against `hitLayers` (triggers
// are passed through). It costs a round and can follow the last one after
// `timeBetweenShots` seconds of game time; an empty magazine starts a reload instead.
// Each shot shows `muzzleFlash` at the muzzle, plays `fireSound` on the weapon's
// AudioSource, calls `onFire` and kicks the aim up by `recoilKick` degrees. A hit shows
// `impactEffect` at the point, facing out of the surface, then goes to the
// WeaponHitHandler components on this entity in component order.
// A reload takes `reloadTime` seconds of game time and restores `roundsPerReload` rounds,
// at most to `roundsPerMagazine`; switching away cancels it. While the player is zoomed
// (FpsPlayer::zoomed) and not reloading, the camera narrows to `zoomedFieldOfView` and
// the view sways by `zoomedSway`; otherwise the weapon model sways by `idleSway`.
class FpsWeapon : public Component {
 public:
  int damage = 50;
  float timeBetweenShots = 1.0f;
  int roundsLeft = 5;
  int roundsPerReload = 5;
  int roundsPerMagazine = 5;
  float reloadTime = 2.0f;
  float zoomedFieldOfView = 30.0f;
  float idleSway = 1.0f;
  float zoomedSway = 1.0f;
  float recoilKick = 1.5f;
  float range = 500.0f;
  LayerMask hitLayers{Physics::kDefaultRaycastLayers};
  Ref<Transform> muzzle;    // where shots and the flash leave the barrel
  Ref<Entity> weaponModel;  // the model the player sees
  std::shared_ptr<Prefab> muzzleFlash;
  std::shared_ptr<Prefab> impactEffect;
  std::shared_ptr<AudioClip> fireSound;
  std::shared_ptr<AudioClip> reloadSound;
  std::shared_ptr<AudioClip> emptySound;
  SceneEvent onFire;
  SceneEvent onReload;

  static void Reflect(TypeBuilder<FpsWeapon>& t);
  void Update() override;
  void OnDisable() override;

  // Fires one shot if the weapon is in hand, loaded, not reloading and ready; true when it fired.
  bool Fire();
  // Begins a reload unless one runs or the magazine is full.
  void Reload();
  // Applies the player's zoom to the view (the weapon does this itself each frame).
  void SetZoomed(bool zoomed);

  bool reloading() const { return reloading_; }
  // 0 to 1 through the running reload; 0 when none runs.
  float reloadProgress() const;
  bool zoomed() const { return zoomed_; }
  // The shot can go now: in hand, loaded, not reloading and past the time between shots.
  bool readyToFire() const;
  int shotsFired() const { return shotsFired_; }
  // The camera shots leave from: the camera controller's above the weapon, else the main camera.
  Camera* aimCamera() const;

 private:
  void FireFromScene() { Fire(); }
  void FinishReload();
  void Shoot(const Camera& camera);
  void HandleHit(const RaycastHit& hit);
  void PlaySound(const std::shared_ptr<AudioClip>& clip) const;
  FpsCameraController* cameraController() const;

  bool reloading_ = false;
  float reloadStarted_ = 0.0f;
  bool zoomed_ = false;
  float lastShot_ = -std::numeric_limits<float>::infinity();
  int shotsFired_ = 0;
};
