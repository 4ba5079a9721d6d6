#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/GriddedBroadphase.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TransformChangeProbe.h"
#include "engine/physics/TriggerPairs.h"

// A broadphase tree node a ray walk has still to visit, and where the ray enters it.
struct RayPending {
  const btDbvtNode* node;
  float distance;
};

class Collider;
class Component;
class Entity;
class PhysicsSystem;
class PhysicsWorld;
class Rigidbody;

// Bullet's dynamics world with one change: inside a step only simulated bodies
// have their bounds refreshed. Every other object's bounds are refreshed when
// the engine syncs it to a moved transform, so unmoved colliders cost nothing.
// Drag is applied here too, after forces and gravity and before the bodies move,
// so that an infinite drag holds a body still (Bullet's own damping comes before
// gravity and lets it creep).
class SteppedWorld : public btDiscreteDynamicsWorld {
 public:
  SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
               btCollisionConfiguration* configuration, PhysicsWorld& owner);
  void updateAabbs() override;

 protected:
  void integrateTransforms(btScalar timeStep) override;

 private:
  PhysicsWorld& owner_;
};

// Decides which pairs of objects the broadphase keeps: those whose layers
// collide and that have a trigger (against anything but level geometry) or a
// simulated body among them, never two of the same owner.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// Bullet's dispatcher, told to leave pairs with a trigger alone: they need no
// contact points, only a yes or no, which the world works out itself each step.
class PairDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

// The physics world behind PhysicsSystem: Bullet's objects, the registered
// colliders, transform syncing, trigger pairs and their callbacks, and queries.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Collider and rigidbody bookkeeping (ColliderRegistry.cpp, BodyBinding.cpp).
  void Add(Collider& collider, PhysicsSystem& system);
  // With `notify`, trigger pairs of the collider end with OnTriggerExit on both sides.
  void Remove(Collider& collider, bool notify);
  void Reshape(Collider& collider);
  void RefreshCollider(Collider& collider);
  void Rebind(Rigidbody& changed);
  void RefreshSimulation(Rigidbody& body);
  btRigidBody* SimulatedBody(const Rigidbody& body) const;
  // The enabled Rigidbody on the collider's entity or its nearest ancestor that has one.
  static Rigidbody* FindAttachedBody(const Collider& collider);

  // Steps and transform syncing (Stepping.cpp, TransformSync.cpp).
  void Step(float dt);
  // `layersToo` also picks up entity layers changed in code (rays read layers directly).
  void SyncAll(bool layersToo = true);
  void SyncIfMoved();
  Bounds BoundsOf(const Collider& collider);

  // Ray queries (RaycastQueries.cpp).
  bool RaycastClosest(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit* hit, QueryTriggerInteraction triggers);
  void RaycastEvery(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                    QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits);
  int RaycastNearest(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
                     float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers);

  bool queriesHitTriggers = false;
  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  int64_t stepCount() const { return steps_; }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int triggerPairCount() const { return static_cast<int>(triggers_.size()); }

 private:
  struct Slot {
    Collider* collider = nullptr;
    uint32_t generation = 0;
  };
  // A registered collider and what its transform looked like when last synced,
  // kept together so the scan for moved colliders reads one dense array.
  // `above` holds the first ancestors as they were at the last sync, only to load them
  // ahead of the scan (a crowd's chains are cache misses apiece), never to read them.
  struct Registered {
    Collider* collider;
    const Entity* entity;
    const Entity* parent;
    uint64_t chain;
    int layer;
    std::array<const Entity*, 4> above{};
  };
  // A registered collider as it was when a callback was planned; stale once it leaves.
  struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;
  };
  struct TriggerEvent {
    TriggerChange change;
    Collider* a;
    Collider* b;
    Handle ha;
    Handle hb;
  };
  using TriggerHook = void (Component::*)(Collider&);

  // ColliderRegistry.cpp
  uint32_t TakeSlot(Collider& collider);
  void FreeSlot(uint32_t slot);
  bool Current(Handle handle) const;
  friend class SteppedWorld;
  // BodyBinding.cpp
  static Collider* ChooseDriver(const Rigidbody& body, const Collider* leaving);
  void UpdateDriver(Rigidbody* body, const Collider* leaving);
  void ApplyMode(Collider& collider);
  void ConfigureObject(Collider& collider, BodyMode mode);
  void ConfigureSimulation(Collider& collider);
  void LeaveBulletWorld(ColliderBody& body);
  // TransformSync.cpp
  void LoadAhead(size_t i) const;
  void Resync(Collider& collider);
  // With the chain stamp of the collider's transform already in hand.
  void Resync(Collider& collider, uint64_t chain);
  void Place(Collider& collider, const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
  void RebuildShape(Collider& collider, const glm::vec3& scale);
  // Stepping.cpp
  void RebalanceAfterManyEntries();
  bool AnySimulatedBodyAwake() const;
  void ApplyDrag(float dt);  // called by SteppedWorld inside the step
  void WriteBackPoses();
  // TriggerDelivery.cpp
  void CollectTriggerPairs();
  void DeliverTriggerEvents();
  void DeliverExits(Collider& leaving, Rigidbody* leavingBody, const std::vector<Handle>& others);
  template <class Alive>
  bool Notify(Collider& receiver, Entity* bodyEntity, Collider& other, TriggerHook hook, Alive alive);
  template <class Alive>
  static bool NotifyEntity(Entity& entity, TriggerReceivers& receivers, Collider& other, TriggerHook hook,
                           Alive alive);
  template <class Alive>
  static bool NotifyComponentsFrom(Entity& entity, size_t first, Collider& other, TriggerHook hook, Alive alive);

  btDefaultCollisionConfiguration configuration_;
  PairDispatcher dispatcher_;
  GriddedBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::vector<btRigidBody*> simulated_;
  SteppedWorld world_;
  PairFilter pairFilter_;

  std::vector<Registered> colliders_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::array<uint32_t, 32> layerMasks_;

  TriggerPairs triggers_;
  std::vector<uint64_t> foundPairs_;
  std::vector<TriggerEvent> events_;
  std::vector<RaycastHit> scratchHits_;
  std::vector<RayPending> rayStack_;

  TransformChangeProbe probe_;
  int64_t steps_ = 0;
  size_t entriesSinceRebalance_ = 0;
  int quietSteps_ = 0;  // steps since the last object entered
};
