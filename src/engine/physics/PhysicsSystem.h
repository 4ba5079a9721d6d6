#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/physics/Physics.h"

class Collider;
class PhysicsWorld;
class Rigidbody;

// The engine's physics: a Bullet world stepped once per fixed step with the
// engine's fixed delta (so it follows changes of Time::fixedDeltaTime() and
// stands still at time scale 0). Each step syncs moved colliders to their
// transforms, simulates the non-kinematic bodies, writes their poses back and
// then delivers the step's trigger enter/stay/exit callbacks. It runs after
// the other systems' fixed steps (navigation moves agents first).
class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  int Order() const override { return 100; }
  void FixedStep(float dt) override;

  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
               RaycastHit* hit, QueryTriggerInteraction triggers);
  // Fills `hits` (cleared first) with every collider along the ray, nearest first.
  void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                  QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits);
  int RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
                      float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers);
  void SyncTransforms();

  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  int64_t stepCount() const;
  int colliderCount() const;
  int triggerPairCount() const;

  PhysicsWorld& world() { return *world_; }

 private:
  std::unique_ptr<PhysicsWorld> world_;
};
