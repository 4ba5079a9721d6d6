#pragma once

#include <memory>

#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"
#include "game/core/Singleton.h"

// Spawns the homing bullet (a `BulletMove`) at a transform and sends it at the target.
class BulletCameraManager : public Singleton<BulletCameraManager> {
 public:
  std::shared_ptr<Prefab> bulletObject;
  Ref<Entity> targetObject;
  Ref<Entity> gunTip;

  static void Reflect(TypeBuilder<BulletCameraManager>& t);

  // Takes `target` only while no target is set.
  void SetTarget(Entity* target);
  void SpawnBullet(Transform* spawnPosition);
};
