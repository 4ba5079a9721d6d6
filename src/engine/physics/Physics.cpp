/*
 * Forwards static ray queries and physics settings to the current engine's PhysicsSystem and keeps
 * no state of its own. The Raycast overloads differ in argument order or in taking a Ray, and all
 * end in the same system call. Results come back through the caller's pointer or span, or in a
 * returned vector.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

namespace {
// Looked up on each call, not cached, so calls follow a change of current engine.
PhysicsSystem& System() { return Engine::Current().System<PhysicsSystem>(); }
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit* hit, QueryTriggerInteraction triggers) {
  return System().Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

// Taking the hit before the distance lets a caller ask for it and leave the distance and mask at
// their defaults.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
  return System().Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit* hit,
                      QueryTriggerInteraction triggers) {
  return System().Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  return System().Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, triggers);
}

// Starts from a new vector on each call; RaycastNonAlloc writes to the caller's storage instead.
std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  System().RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
  return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, uint32_t layerMask,
                             QueryTriggerInteraction triggers) {
  return System().RaycastNonAlloc(ray.origin, ray.direction, results, maxDistance, layerMask, triggers);
}

void Physics::SyncTransforms() { System().SyncTransforms(); }
bool Physics::queriesHitTriggers() { return System().queriesHitTriggers(); }
// Affects only queries that pass UseGlobal; Ignore and Collide decide for themselves.
void Physics::SetQueriesHitTriggers(bool hit) { System().SetQueriesHitTriggers(hit); }
glm::vec3 Physics::gravity() { return System().gravity(); }
void Physics::SetGravity(const glm::vec3& gravity) { System().SetGravity(gravity); }

// The order of the layers does not matter. A layer outside 0 to 31 is logged and nothing changes.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  System().IgnoreLayerCollision(layerA, layerB, ignore);
}

// Answers false for a layer outside 0 to 31, the same as for layers that do collide.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return System().GetIgnoreLayerCollision(layerA, layerB);
}
