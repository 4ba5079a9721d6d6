/*
 * Deals an enemy's damage to the human that its NPCAI hunts. Start looks up the components once,
 * so a target assigned to the NPCAI later is not picked up here.
 */
#include "game/characters/MyNPCAttack.h"

#include "game/characters/NPCAI.h"
#include "game/characters/NPCHealth.h"
#include "game/characters/NPCSound.h"
#include "game/mission/GameManager.h"

void MyNPCAttack::Reflect(TypeBuilder<MyNPCAttack>& t) {
  t.Field("attackDamage", &MyNPCAttack::attackDamage, FieldRange{0, 1e9}).Operation("Attack", &MyNPCAttack::Attack);
}

void MyNPCAttack::Start() {
  npcAi = Get<NPCAI>();
  target = npcAi ? npcAi->ActualTarget() : nullptr;
  targetNPCHealth = target ? target->Get<NPCHealth>() : nullptr;
  sounds = Get<NPCSound>();
}

void MyNPCAttack::Attack() {
  // A strike counts only while NPCAI has its attacking flag up and the victim lives, so an event
  // that comes after the death does nothing.
  if (!npcAi || !npcAi->IsAttacking() || !targetNPCHealth || !targetNPCHealth->IsAlive()) return;
  if (sounds) sounds->PlayAttackSound();
  GameManager::Instance().isKilledByPlayer = false;
  targetNPCHealth->TakeDamage(attackDamage, false);
}
