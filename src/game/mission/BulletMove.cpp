/*
 * Steers a rigid body toward `target` with one impulse per physics step, so contact forces still
 * act on it; without a body or a target the step does nothing.
 */
#include "game/mission/BulletMove.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void BulletMove::Reflect(TypeBuilder<BulletMove>& t) {
  t.Field("moveSpeed", &BulletMove::moveSpeed, FieldRange{0.0, 1e5})
      .Field("target", &BulletMove::target)
      .Field("rig", &BulletMove::rig)
      .Operation("SetTarget", &BulletMove::SetTarget);
}

void BulletMove::OnEnable() {
  rig = Get<Rigidbody>();
  if (rig) rig->SetUseGravity(false);
}

void BulletMove::FixedUpdate() {
  if (!rig || !target) return;
  const glm::vec3 toTarget = target->transform().Position() - transform().Position();
  // The offset is not normalised, so the push grows with distance: at speed 180 and a 0.02 s step,
  // 10 m gives 36 and 1 m gives 3.6.
  rig->AddImpulse(toTarget * moveSpeed * Time::fixedDeltaTime());
}

void BulletMove::OnTriggerEnter(Collider& other) {
  const Entity& hit = other.entity();
  if (hit.CompareTag("ZombieHead") || hit.CompareTag("ZombieBody")) entity().SetActive(false);
}

void BulletMove::SetTarget(Entity* targetObject) { target = targetObject; }
