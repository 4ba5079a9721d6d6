/*
 * Reacts to a weapon's raycast hit. HandleHit looks at the struck entity and its parents to choose
 * the effects, and passes damageable colliders to Damage, which compares mission and health before
 * and after its calls to tell whether this hit took the enemy down.
 */
#include "game/weapons/WeaponHitDispatcher.h"

#include "engine/physics/RaycastHit.h"
#include "game/characters/DamageEffector.h"
#include "game/characters/NPCAI.h"
#include "game/characters/NPCHealth.h"
#include "game/economy/ChestBox.h"
#include "game/mission/BloodEffect.h"
#include "game/mission/GameManager.h"
#include "kits/fps/FpsWeapon.h"

namespace {
// A body hit first deals this share, then the full damage: a weapon damage of 40 sends 20, then
// 40.
constexpr float kBodyShotShare = 0.5f;
}  // namespace

void WeaponHitDispatcher::Reflect(TypeBuilder<WeaponHitDispatcher>& t) {
  t.Base<WeaponHitHandler>()
      .Field("actionBulletSpawnPosition", &WeaponHitDispatcher::actionBulletSpawnPosition)
      .Field("onZombieKilled", &WeaponHitDispatcher::onZombieKilled);
}

void WeaponHitDispatcher::HandleHit(const RaycastHit& hit, FpsWeapon& weapon) {
  Entity* struck = hit.entity();
  if (!struck) return;
  // The character is sought up the hierarchy, while damage and the chest reward need their
  // component on the struck entity itself.
  if (struck->GetInParent<NPCAI>()) BloodEffect::Instance().GenerateBloodEffect(hit);
  if (struck->Get<DamageEffector>()) Damage(*struck, hit, weapon);
  if (ChestBox* chest = struck->Get<ChestBox>()) chest->AddReward();
}

void WeaponHitDispatcher::Damage(Entity& struck, const RaycastHit& hit, FpsWeapon& weapon) {
  DamageEffector& receiver = *struck.Get<DamageEffector>();
  GameManager& mission = GameManager::Instance();
  NPCHealth* health = struck.GetInParent<NPCHealth>();
  // Taken before any damage, because the comparisons at the end need the earlier state.
  const bool wasAlive = health && health->IsAlive();
  const bool wasFired = mission.isFired;
  // The last zombie waits for the bullet camera's bullet, which deals the killing blow.
  const bool leftToBullet = mission.showActionCamera && mission.isLastEnemy;
  auto apply = [&](float damage, bool isHeadShot) {
    if (!leftToBullet) receiver.ApplyDamage(damage, isHeadShot);
  };
  Transform* bulletStart = actionBulletSpawnPosition ? actionBulletSpawnPosition.Get() : weapon.muzzle.Get();
  // Last resort when neither the assigned position nor the muzzle is set.
  if (!bulletStart) bulletStart = &weapon.transform();
  const float damage = static_cast<float>(weapon.damage);
  if (struck.CompareTag("ZombieHead")) {
    mission.isLevelCompeted = true;
    apply(damage, true);
    mission.FireActionCamera(hit, true, *bulletStart);
  } else if (struck.CompareTag("ZombieBody")) {
    mission.isLevelCompeted = true;
    apply(damage * kBodyShotShare, false);
    mission.FireActionCamera(hit, false, *bulletStart);
  }
  apply(damage, false);
  const bool enemy = health && health->entity().CompareTag("Zombie");
  const bool killed = wasAlive && !health->IsAlive();
  // The final shot was not under way before this hit and is now, so the enemy counts as taken down
  // even if still alive.
  const bool handedToBullet = !wasFired && mission.isFired;
  if (enemy && (killed || handedToBullet)) onZombieKilled.Invoke();
}
