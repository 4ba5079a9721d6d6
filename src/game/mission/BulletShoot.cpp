/*
 * Turns a pointer press into a bullet flight: a ray limited to `TargetLayers` finds a hit, a copy
 * of the prefab spawns at this entity, and its `BulletHandler` is armed with the hit point and the
 * struck entity. A missing camera, prefab, hit or handler ends the press without a flight.
 */
#include "game/mission/BulletShoot.h"

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/mission/BulletHandler.h"

namespace {
constexpr float kRange = 500.0f;

// Sets one bit per known layer, so layers 0 and 3 give 1 | 8 = 9; a name with a negative index
// adds nothing, and an empty list gives 0.
uint32_t MaskOf(const std::vector<std::string>& layers) {
  uint32_t mask = 0;
  for (const std::string& name : layers) {
    if (const int layer = Layers::NameToLayer(name); layer >= 0) mask |= 1u << layer;
  }
  return mask;
}
}  // namespace

void BulletShoot::Reflect(TypeBuilder<BulletShoot>& t) {
  t.Field("Cam", &BulletShoot::Cam)
      .Field("TargetLayers", &BulletShoot::TargetLayers)
      .Field("TargetTag", &BulletShoot::TargetTag)
      .Field("Bullet", &BulletShoot::Bullet)
      .Field("bulletHandlerScript", &BulletShoot::bulletHandlerScript)
      .Operation("FncTest", &BulletShoot::FncTest);
}

void BulletShoot::Update() {
  if (!Input::GetMouseButtonDown(0) || !Cam || !Bullet) return;
  RaycastHit hit;
  if (!Physics::Raycast(Cam->ScreenPointToRay(Input::mousePosition()), &hit, kRange, MaskOf(TargetLayers))) return;
  Entity* bullet = Instantiate(*Bullet, transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!bullet) return;
  bullet->transform().LookAt(hit.point);
  bulletHandlerScript = bullet->Get<BulletHandler>();
  if (!bulletHandlerScript) return;
  Entity* target = hit.entity();
  bulletHandlerScript->FncFireActionBullet(hit.point, target, target && target->CompareTag("ZombieHead"));
}
