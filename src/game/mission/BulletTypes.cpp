/*
 * Hands the bullet components, the camera manager and the stage data to the shared type registry;
 * `ClassTimeScales` goes in ahead of `BulletHandler`, which holds a vector of it.
 */
#include "game/mission/BulletTypes.h"

#include "game/mission/BulletCameraManager.h"
#include "game/mission/BulletHandler.h"
#include "game/mission/BulletMove.h"
#include "game/mission/BulletRotate.h"
#include "game/mission/BulletShoot.h"
#include "game/mission/ClassTimeScales.h"

void RegisterBulletTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<ClassTimeScales>();
  registry.Register<BulletHandler>();
  registry.Register<BulletMove>();
  registry.Register<BulletRotate>();
  registry.Register<BulletShoot>();
  registry.Register<BulletCameraManager>();
}
