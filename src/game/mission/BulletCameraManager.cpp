/*
 * Keeps the first target it is given and hands it to the BulletMove of each bullet it spawns. The
 * target is passed at the moment of spawning, so SetTarget has to be called before SpawnBullet.
 */
#include "game/mission/BulletCameraManager.h"

#include "engine/core/World.h"
#include "game/mission/BulletMove.h"

void BulletCameraManager::Reflect(TypeBuilder<BulletCameraManager>& t) {
  t.Field("bulletObject", &BulletCameraManager::bulletObject)
      .Field("targetObject", &BulletCameraManager::targetObject)
      .Field("gunTip", &BulletCameraManager::gunTip)
      .Operation("SetTarget", &BulletCameraManager::SetTarget);
}

void BulletCameraManager::SetTarget(Entity* target) {
  if (!targetObject) targetObject = target;
}

void BulletCameraManager::SpawnBullet(Transform* spawnPosition) {
  if (!bulletObject || !spawnPosition) return;
  Entity* bullet = Instantiate(*bulletObject, spawnPosition->Position(), spawnPosition->Rotation());
  if (!bullet) return;
  // A prefab without a BulletMove still spawns, but receives no target.
  if (auto* move = bullet->GetInChildren<BulletMove>(true)) move->SetTarget(targetObject);
}
