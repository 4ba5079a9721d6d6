/*
 * Shows a character's HUD marker while a living zombie's body is inside its trigger sphere and the
 * character itself lives. Awake sizes the sphere and hides the marker; the trigger callbacks then
 * switch it.
 */
#include "game/mission/ZombieDetector.h"

#include "engine/core/Entity.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/NPCHealth.h"
#include "kits/hud_markers/HudMarker.h"

namespace {
bool IsZombieBody(const Collider& other) { return other.entity().CompareTag("ZombieBody"); }
}  // namespace

void ZombieDetector::Reflect(TypeBuilder<ZombieDetector>&) {}

void ZombieDetector::Awake() {
  hud = entity().GetInChildren<HudMarker>(true);
  sc = entity().Get<SphereCollider>();
  if (sc) {
    sc->SetIsTrigger(true);
    sc->SetRadius(kDetectionRadius);
  }
  npcHealth = entity().Get<NPCHealth>();
  if (hud) hud->SetEnabled(false);
}

void ZombieDetector::OnTriggerStay(Collider& other) {
  if (!hud || !IsZombieBody(other)) return;
  // The tagged collider may sit below the entity that carries the health.
  const NPCHealth* zombie = other.entity().GetInParent<NPCHealth>();
  const bool zombieAlive = zombie && zombie->IsAlive();
  // Checked on every stay call, so a death on either side hides the marker without waiting for an
  // exit.
  hud->SetEnabled(zombieAlive && npcHealth && npcHealth->IsAlive());
}

void ZombieDetector::OnTriggerExit(Collider& other) {
  if (hud && IsZombieBody(other)) hud->SetEnabled(false);
}
