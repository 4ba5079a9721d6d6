/*
 * Takes a character from a hit to its death. Awake and Start look up the siblings, hit colliders
 * and effect that TakeDamage uses later; once the health is gone, TakeDamage runs the animation,
 * sound, mission report, collider shutdown and effect, in that order. The entity's tag picks the
 * report: "Zombie" counts as a kill, and any other tag fails the level. A lookup that finds
 * nothing leaves null, and the death steps that need it are skipped.
 */
#include "game/characters/NPCHealth.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/particles/DestroyAfterPlaying.h"
#include "game/characters/NPCAI.h"
#include "game/characters/NPCSound.h"
#include "game/mission/GameManager.h"

namespace {

constexpr float kHeadshotMarkerSeconds = 2.0f;
constexpr const char* kEnemyTag = "Zombie";

// The effect and every particle system under it wait for the death instead of playing when enabled.
void HoldUntilDeath(ParticleSystem& effect) {
  for (ParticleSystem* system : effect.entity().GetAllInChildren<ParticleSystem>(true)) system->playOnAwake = false;
  effect.Stop(true, true);
}

}  // namespace

void NPCHealth::Reflect(TypeBuilder<NPCHealth>& t) {
  t.Field("deathParticle", &NPCHealth::deathParticle).Field("npc", &NPCHealth::npc);
}

void NPCHealth::Awake() {
  npc.InitUI();
  npcAi = Get<NPCAI>();
}

void NPCHealth::Start() {
  npcSounds = Get<NPCSound>();
  hitBody_ = entity().GetInChildren<BoxCollider>();
  hitHead_ = entity().GetInChildren<SphereCollider>();
  GrabParticle();
}

void NPCHealth::GrabParticle() {
  // A reference already set wins over the search. The component serves to locate the particle
  // system on its entity and is destroyed once that is held.
  if (!deathParticle) deathParticle = entity().GetInChildren<DestroyAfterPlaying>();
  if (!deathParticle) return;
  particleSystem = deathParticle->Get<ParticleSystem>();
  if (particleSystem) HoldUntilDeath(*particleSystem);
  Destroy(deathParticle.Get());
}

void NPCHealth::TakeDamage(float damageAmount, bool isHeadShot) {
  npc.TakeDamage(damageAmount);
  // A hit the character survives ends here, so isHeadShot counts only on the killing hit.
  if (!npc.IsDead()) return;
  if (npcAi) {
    npcAi->SetDeathAnimation();
    npcAi->IsAttacking(false);
  }
  if (npcSounds) npcSounds->PlayDeathSound();
  if (entity().CompareTag(kEnemyTag)) {
    ReportKill(isHeadShot);
  } else {
    ReportHumanDeath();
  }
  DisableHitColliders();
  DeathParticle();
}

void NPCHealth::ReportKill(bool isHeadShot) {
  GameManager& game = GameManager::Instance();
  if (isHeadShot) game.headshotTaken += 1;
  game.isLevelFailed = false;
  if (auto* body = Get<Rigidbody>()) body->SetIsKinematic(true);
  game.LevelComplete();
  // Runs for body shots too: the marker is then set hidden at once and again two seconds later.
  StartRoutine(HeadshotUI(kHeadshotMarkerSeconds, isHeadShot));
}

void NPCHealth::ReportHumanDeath() {
  GameManager& game = GameManager::Instance();
  game.isLevelCompeted = false;
  game.isLevelFailed = true;
  game.LevelFailed();
}

void NPCHealth::DisableHitColliders() {
  if (hitBody_) hitBody_->SetEnabled(false);
  if (hitHead_) hitHead_->SetEnabled(false);
}

void NPCHealth::DeathParticle() {
  if (particleSystem) particleSystem->Play(true);
}

Routine NPCHealth::HeadshotUI(float showTime, bool isShow) {
  npc.SetRewardStatus(isShow);
  co_await WaitSeconds{showTime};
  npc.SetRewardStatus(false);
}
