/*
 * Passes a shot on a collider to the character that owns it. The health and behaviour components
 * are looked up among the parents, so one character can carry several colliders with different
 * multipliers.
 */
#include "game/characters/DamageEffector.h"

#include "engine/core/Entity.h"
#include "game/characters/NPCAI.h"
#include "game/characters/NPCHealth.h"
#include "game/mission/GameManager.h"

void DamageEffector::Reflect(TypeBuilder<DamageEffector>& t) {
  t.Field("damageMultiplyer", &DamageEffector::damageMultiplyer, FieldRange{0, 1000});
}

void DamageEffector::Start() { FindCharacter(); }

void DamageEffector::FindCharacter() {
  npchealth = entity().GetInParent<NPCHealth>();
  npcAI = entity().GetInParent<NPCAI>();
}

void DamageEffector::ApplyDamage(float damageAmount, bool isHeadShot) {
  // A shot may land in the frame the collider appeared, before its first frame.
  if (!npchealth) FindCharacter();
  if (!npchealth || !npchealth->IsAlive()) return;
  GameManager& game = GameManager::Instance();
  if (game.showActionCamera && game.isLastEnemy) return;
  if (npcAI) npcAI->SetHitAnimation();
  // Set before the damage is dealt, so that whatever TakeDamage sets off already sees this value;
  // MyNPCAttack clears the flag for its own strikes.
  game.isKilledByPlayer = true;
  // A multiplier of 2 turns a shot of 50 into 100.
  npchealth->TakeDamage(damageMultiplyer * damageAmount, isHeadShot);
}
