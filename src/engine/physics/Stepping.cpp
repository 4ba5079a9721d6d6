#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TransformChain.h"

namespace {

// The share of velocity a drag leaves after a step of dt: 1 / (1 + drag * dt),
// nothing at infinite drag, all of it for no (or a nonsensical) drag.
float DragFactor(float drag, float dt) {
  if (!(drag > 0.0f)) return 1.0f;
  if (std::isinf(drag)) return 0.0f;
  return 1.0f / (1.0f + drag * dt);
}

}  // namespace

// Syncs moved colliders, simulates the bodies that are awake (or, when none is,
// only finds contacts), writes poses back and delivers the trigger callbacks.
void PhysicsWorld::Step(float dt) {
  SyncAll();
  if (!AnySimulatedBodyAwake() || world_.stepSimulation(dt, 0, dt) == 0) {
    world_.performDiscreteCollisionDetection();
  } else {
    WriteBackPoses();
  }
  ++steps_;
  RebalanceAfterManyEntries();
  CollectTriggerPairs();
  DeliverTriggerEvents();
}

// Objects entering one by one (a scene load) leave Bullet's bounding volume
// trees lopsided, which slows every ray. Once many have come, and a few quiet
// steps have let the unmoving ones settle into the broadphase's fixed tree,
// both trees are rebuilt.
void PhysicsWorld::RebalanceAfterManyEntries() {
  constexpr size_t kFewEntries = 64;
  constexpr int kSettlingSteps = 3;
  if (++quietSteps_ < kSettlingSteps) return;
  if (entriesSinceRebalance_ < kFewEntries || entriesSinceRebalance_ * 8 < colliders_.size()) return;
  broadphase_.optimize();
  entriesSinceRebalance_ = 0;
}

bool PhysicsWorld::AnySimulatedBodyAwake() const {
  for (const btRigidBody* body : simulated_) {
    if (body->isActive()) return true;
  }
  return false;
}

void PhysicsWorld::ApplyDrag(float dt) {
  for (btRigidBody* object : simulated_) {
    if (!object->isActive()) continue;
    const Rigidbody& rigidbody = *static_cast<Collider*>(object->getUserPointer())->body_->attached;
    object->setLinearVelocity(object->getLinearVelocity() * DragFactor(rigidbody.drag_, dt));
    object->setAngularVelocity(object->getAngularVelocity() * DragFactor(rigidbody.angularDrag_, dt));
  }
}

// Moves each simulated body's entity to where Bullet put the body.
void PhysicsWorld::WriteBackPoses() {
  for (btRigidBody* object : simulated_) {
    Collider& collider = *static_cast<Collider*>(object->getUserPointer());
    ColliderBody& body = *collider.body_;
    const btTransform& pose = object->getWorldTransform();
    if (pose == body.writtenPose) continue;
    body.writtenPose = pose;
    Transform& transform = collider.transform();
    const glm::quat rotation = ToGlm(pose.getRotation());
    const glm::vec3 offset = rotation * (collider.center_ * transform.LossyScale());
    transform.SetPositionAndRotation(ToGlm(pose.getOrigin()) - offset, rotation);
    colliders_[body.index].chain = TransformChainStamp(collider.entity());
    world_.updateSingleAabb(object);
  }
}
