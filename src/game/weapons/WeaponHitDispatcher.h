#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"
#include "kits/fps/WeaponHitHandler.h"

// The game's part of a rifle's hit handling, on each weapon entity: blood on a
// character, the damage calls on its hit collider (a headshot, a body shot, then the
// full damage; each head or body hit offered to the bullet camera), then the reward of
// a chest that was hit. `onZombieKilled` runs when a hit takes down an enemy, or hands
// the last one to the bullet camera.
class WeaponHitDispatcher : public WeaponHitHandler {
 public:
  Ref<Transform> actionBulletSpawnPosition;  // where the bullet camera's bullet starts; by default the muzzle
  SceneEvent onZombieKilled;

  static void Reflect(TypeBuilder<WeaponHitDispatcher>& t);
  void HandleHit(const RaycastHit& hit, FpsWeapon& weapon) override;

 private:
  void Damage(Entity& struck, const RaycastHit& hit, FpsWeapon& weapon);
};
