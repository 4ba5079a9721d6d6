/*
 * Registers colliders and gives each a slot that stays fixed while it is registered, whereas its
 * place in colliders_ may move when another is removed. Add finds the body and builds the shape
 * before choosing a driver and entering Bullet's world; Remove leaves that world first and
 * delivers trigger exits last.
 */
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

uint32_t PhysicsWorld::TakeSlot(Collider& collider) {
  uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  slots_[slot].collider = &collider;
  ++slots_[slot].generation;
  return slot;
}

void PhysicsWorld::FreeSlot(uint32_t slot) {
  slots_[slot].collider = nullptr;
  // Changes on freeing as well as on taking, so an old Handle stops matching: one made at
  // generation 5 fails once the slot is freed (6) and also after it is reused (7).
  ++slots_[slot].generation;
  freeSlots_.push_back(slot);
}

bool PhysicsWorld::Current(Handle handle) const {
  return handle.slot < slots_.size() && slots_[handle.slot].collider &&
         slots_[handle.slot].generation == handle.generation;
}

void PhysicsWorld::Add(Collider& collider, PhysicsSystem& system) {
  if (!collider.body_) collider.body_ = std::make_unique<ColliderBody>();
  ColliderBody& body = *collider.body_;
  collider.system_ = &system;
  body.slot = TakeSlot(collider);
  const Entity& entity = collider.entity();
  body.index = static_cast<uint32_t>(colliders_.size());
  colliders_.push_back({&collider, &entity, entity.parent(), 0, entity.layer});
  body.object.setUserPointer(&collider);
  body.object.setUserIndex(static_cast<int>(body.slot));
  body.attached = FindAttachedBody(collider);
  RebuildShape(collider, glm::abs(entity.transform().LossyScale()));
  Resync(collider);
  UpdateDriver(body.attached, nullptr);
  ApplyMode(collider);
}

void PhysicsWorld::Remove(Collider& collider, bool notify) {
  ColliderBody& body = *collider.body_;
  std::vector<Handle> others;
  triggers_.Forget(body.slot, [&](uint64_t key) {
    const uint32_t other = TriggerPairs::First(key) == body.slot ? TriggerPairs::Second(key) : TriggerPairs::First(key);
    // Handles rather than pointers, so that Current can tell whether the other collider is still
    // registered.
    others.push_back({other, slots_[other].generation});
  });
  // Has to come before attached is cleared, or the simulated velocities would not reach the
  // rigidbody.
  LeaveBulletWorld(body);
  FreeSlot(body.slot);
  // The last entry fills the gap, so its stored index must follow; removing the last entry itself
  // just assigns it to itself before the pop.
  colliders_[body.index] = colliders_.back();
  colliders_[body.index].collider->body_->index = body.index;
  colliders_.pop_back();
  collider.system_ = nullptr;
  Rigidbody* attached = std::exchange(body.attached, nullptr);
  if (attached && attached->driver_ == &collider) UpdateDriver(attached, &collider);
  if (notify && !others.empty()) DeliverExits(collider, attached, others);
}

void PhysicsWorld::Reshape(Collider& collider) {
  RebuildShape(collider, collider.body_->shapeScale);
  Resync(collider);
}

void PhysicsWorld::RefreshCollider(Collider& collider) {
  // A collider that became a trigger can no longer drive its body, so the driver is chosen again
  // before the mode is applied.
  UpdateDriver(collider.body_->attached, nullptr);
  ApplyMode(collider);
}
