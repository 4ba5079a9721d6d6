#pragma once

#include "engine/core/Reflection.h"

class NPCAI;
class NPCHealth;

// A character's hit collider: the entry point for the player's shots.
class DamageEffector : public Component {
 public:
  float damageMultiplyer = 1.0f;
  Ref<NPCHealth> npchealth;  // on the collider's entity or its parents
  Ref<NPCAI> npcAI;

  static void Reflect(TypeBuilder<DamageEffector>& t);
  void Start() override;
  // Refused for a dead character, and for the last enemy while the action camera is
  // on (its bullet applies the damage when it arrives).
  void ApplyDamage(float damageAmount, bool isHeadShot);

 private:
  void FindCharacter();
};
