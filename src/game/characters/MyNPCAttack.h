#pragma once

#include "engine/core/Reflection.h"

class NPCAI;
class NPCHealth;
class NPCSound;

// An enemy's strike on its human, dealt by the attack clip's "Attack" event.
class MyNPCAttack : public Component {
 public:
  float attackDamage = 100.0f;
  NPCAI* npcAi = nullptr;  // siblings on the enemy's entity
  Ref<Entity> target;
  Ref<NPCHealth> targetNPCHealth;
  NPCSound* sounds = nullptr;

  static void Reflect(TypeBuilder<MyNPCAttack>& t);
  void Start() override;
  // One strike; it does not test the distance to the target.
  void Attack();
};
