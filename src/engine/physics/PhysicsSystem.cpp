/*
 * Passes the engine's fixed steps, queries and settings on to the one PhysicsWorld it owns, and
 * holds no other state. The header only declares PhysicsWorld, so code that includes it does not
 * pull in Bullet through it.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/PhysicsWorld.h"

// The world exists from construction on, which is why the methods below use world_ without a null
// check.
PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {}

// Defaulted here because deleting the world through unique_ptr needs the complete PhysicsWorld
// type.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep(float dt) { world_->Step(dt); }

bool PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                            RaycastHit* hit, QueryTriggerInteraction triggers) {
  return world_->RaycastClosest(origin, direction, maxDistance, layerMask, hit, triggers);
}

// The caller owns the vector, so its storage can be used again from one query to the next.
void PhysicsSystem::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                               uint32_t layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
  world_->RaycastEvery(origin, direction, maxDistance, layerMask, triggers, hits);
}

int PhysicsSystem::RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
                                   float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  return world_->RaycastNearest(origin, direction, results, maxDistance, layerMask, triggers);
}

void PhysicsSystem::SyncTransforms() { world_->SyncAll(); }

bool PhysicsSystem::queriesHitTriggers() const { return world_->queriesHitTriggers; }
// This is a plain field of the world, so changing it touches no collider or trigger pair.
void PhysicsSystem::SetQueriesHitTriggers(bool hit) { world_->queriesHitTriggers = hit; }
glm::vec3 PhysicsSystem::gravity() const { return world_->gravity(); }
void PhysicsSystem::SetGravity(const glm::vec3& gravity) { world_->SetGravity(gravity); }

void PhysicsSystem::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  world_->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return world_->GetIgnoreLayerCollision(layerA, layerB);
}

int64_t PhysicsSystem::stepCount() const { return world_->stepCount(); }
int PhysicsSystem::colliderCount() const { return world_->colliderCount(); }
int PhysicsSystem::triggerPairCount() const { return world_->triggerPairCount(); }
