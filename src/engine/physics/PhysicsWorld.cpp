/*
 * Sets up the Bullet world and decides which objects may pair, and keeps gravity and the layer
 * masks. PairFilter picks the pairs the broadphase keeps, then PairDispatcher holds those with a
 * trigger back from contact work. Both read flags stored in the objects' Bullet user indices.
 * During a step SteppedWorld calls back into its owner for the simulated bodies and drag.
 */
#include "engine/physics/PhysicsWorld.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"

SteppedWorld::SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                           btCollisionConfiguration* configuration, PhysicsWorld& owner)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

void SteppedWorld::updateAabbs() {
  for (btRigidBody* body : owner_.simulated_) {
    if (body->isActive()) updateSingleAabb(body);
  }
}

void SteppedWorld::integrateTransforms(btScalar timeStep) {
  // Must come first, since the base call moves the bodies by their velocities.
  owner_.ApplyDrag(timeStep);
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
      !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) {
    return false;
  }
  const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  if (a->getUserIndex3() == b->getUserIndex3()) return false;
  // With the flags merged, a trigger on either side settles the matter first. Two objects with
  // neither a trigger nor a simulated body never pair.
  const int flags = a->getUserIndex2() | b->getUserIndex2();
  if (flags & collider_flags::kTrigger) return !(flags & collider_flags::kLevelGeometry);
  return (flags & collider_flags::kDynamic) != 0;
}

bool PairDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
  if ((body0->getUserIndex2() | body1->getUserIndex2()) & collider_flags::kTrigger) return false;
  return btCollisionDispatcher::needsCollision(body0, body1);
}

// world_ is given pointers to the dispatcher, broadphase, solver and configuration, so the header
// must declare those before it.
PhysicsWorld::PhysicsWorld()
    : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_, *this) {
  layerMasks_.fill(0xffffffffu);
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter_);
  world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  world_.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  for (const Registered& registered : colliders_) {
    // A collider can outlive this world, so its body leaves while Bullet's world still exists and
    // its system pointer is cleared.
    LeaveBulletWorld(*registered.collider->body_);
    registered.collider->system_ = nullptr;
  }
}

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(world_.getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  world_.setGravity(ToBullet(gravity));
  // Bullet's own setGravity passes over sleeping bodies; this loop reaches them too.
  for (btRigidBody* body : simulated_) {
    if (!(body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) body->setGravity(world_.getGravity());
  }
}

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    Log::Error("Physics: IgnoreLayerCollision needs layers 0 to 31, got " + std::to_string(layerA) + " and " +
               std::to_string(layerB));
    return;
  }
  // Both masks change to keep the table symmetric: ignoring 3 and 5 clears bit 5 in mask 3 and bit
  // 3 in mask 5.
  auto set = [ignore](uint32_t& mask, int layer) { mask = ignore ? mask & ~(1u << layer) : mask | (1u << layer); };
  set(layerMasks_[layerA], layerB);
  set(layerMasks_[layerB], layerA);
  for (const Registered& registered : colliders_) ApplyMode(*registered.collider);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return !(layerMasks_[layerA] & (1u << layerB));
}
