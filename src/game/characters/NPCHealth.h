#pragma once

#include "engine/core/Reflection.h"
#include "game/characters/NPC.h"

class BoxCollider;
class DestroyAfterPlaying;
class NPCAI;
class NPCSound;
class ParticleSystem;
class SphereCollider;

// A character's health and death: the death animation and sound, the kill (enemies,
// tagged "Zombie") or failure (humans) report to the mission, the headshot count,
// the cash-reward marker and the death effect.
class NPCHealth : public Component {
 public:
  NPCAI* npcAi = nullptr;  // siblings on the character's entity
  Ref<DestroyAfterPlaying> deathParticle;
  NPC npc;
  NPCSound* npcSounds = nullptr;
  Ref<ParticleSystem> particleSystem;

  static void Reflect(TypeBuilder<NPCHealth>& t);
  void Awake() override;
  void Start() override;

  bool IsAlive() const { return npc.currentHealth > 0.0f; }
  // Callers damage living characters only, so the death steps run once.
  void TakeDamage(float damageAmount, bool isHeadShot);
  void DeathParticle();
  // Shows the cash-reward marker for `showTime` seconds when `isShow`, then hides it.
  Routine HeadshotUI(float showTime, bool isShow);

 private:
  void GrabParticle();
  void ReportKill(bool isHeadShot);
  void ReportHumanDeath();
  void DisableHitColliders();

  // The body and head hit colliders, found once at start: a death then touches just them
  // instead of walking the character's rig.
  Ref<BoxCollider> hitBody_;
  Ref<SphereCollider> hitHead_;
};
