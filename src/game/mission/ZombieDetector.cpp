#include "game/mission/ZombieDetector.h"

#include "engine/core/Entity.h"
#include "engine/physics/SphereCollider.h"

void ZombieDetector::Reflect(TypeBuilder<ZombieDetector>&) {}

void ZombieDetector::Awake() {
  sc = entity().Get<SphereCollider>();
}

void ZombieDetector::OnTriggerStay(Collider&) {}

void ZombieDetector::OnTriggerExit(Collider&) {}
