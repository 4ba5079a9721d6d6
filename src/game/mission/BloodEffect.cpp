/*
 * Places a copy of the effect prefab at the hit entity's own position, not at the point of impact,
 * parents it to that entity and lets a routine remove it after its lifetime.
 */
#include "game/mission/BloodEffect.h"

#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/RaycastHit.h"

namespace {
Routine DestroyAfter(Ref<Entity> copy, float seconds) {
  co_await WaitSeconds{seconds};
  // The copy may be gone before the wait ends, for instance together with its parent.
  if (copy) Destroy(copy.Get());
}
}  // namespace

void BloodEffect::Reflect(TypeBuilder<BloodEffect>& t) { t.Field("bloodEffect", &BloodEffect::bloodEffect); }

void BloodEffect::GenerateBloodEffect(const RaycastHit& hit) {
  if (!bloodEffect) return;
  Entity* hitEntity = hit.entity();
  if (!hitEntity) return;
  const Transform& at = hitEntity->transform();
  Entity* copy = Instantiate(*bloodEffect, at.Position(), at.Rotation());
  if (!copy) return;
  copy->SetParent(hitEntity, true);
  StartRoutine(DestroyAfter(copy, kEffectLifetime));
}
