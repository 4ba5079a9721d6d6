#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"

namespace {

Entity* BodyEntityOf(const Rigidbody* rigidbody) { return rigidbody ? &rigidbody->entity() : nullptr; }

bool BoxesOverlap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
  for (int i = 0; i < 3; ++i) {
    if (a.m_aabbMin[i] > b.m_aabbMax[i] || b.m_aabbMin[i] > a.m_aabbMax[i]) return false;
  }
  return true;
}

}  // namespace

// Finds this step's overlapping pairs with a trigger among the broadphase's
// pairs and plans the enter/stay/exit callbacks. A collider waiting to be
// destroyed counts as gone already: its pairs end now.
void PhysicsWorld::CollectTriggerPairs() {
  events_.clear();
  foundPairs_.clear();
  const btBroadphasePairArray& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const btBroadphaseProxy& proxyA = *pairs[i].m_pProxy0;
    const btBroadphaseProxy& proxyB = *pairs[i].m_pProxy1;
    const auto& a = *static_cast<const btCollisionObject*>(proxyA.m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(proxyB.m_clientObject);
    if (!((a.getUserIndex2() | b.getUserIndex2()) & collider_flags::kTrigger)) continue;
    if (!BoxesOverlap(proxyA, proxyB) || !ShapesOverlap(a, b)) continue;
    if (static_cast<const Collider*>(a.getUserPointer())->destroyQueued() ||
        static_cast<const Collider*>(b.getUserPointer())->destroyQueued()) {
      continue;
    }
    foundPairs_.push_back(
        TriggerPairs::Key(static_cast<uint32_t>(a.getUserIndex()), static_cast<uint32_t>(b.getUserIndex())));
  }
  triggers_.Update(foundPairs_, [this](TriggerChange change, uint64_t key) {
    const uint32_t a = TriggerPairs::First(key), b = TriggerPairs::Second(key);
    events_.push_back(
        {change, slots_[a].collider, slots_[b].collider, {a, slots_[a].generation}, {b, slots_[b].generation}});
  });
}

// Delivers the planned callbacks. Handlers may disable, destroy or move
// anything: an event whose colliders left the world meanwhile is dropped
// (their leaving already ended the pair with OnTriggerExit).
void PhysicsWorld::DeliverTriggerEvents() {
  for (size_t i = 0; i < events_.size(); ++i) {
    const TriggerEvent event = events_[i];
    auto alive = [this, &event] { return Current(event.ha) && Current(event.hb); };
    if (!alive()) continue;
    if (event.change != TriggerChange::Exit && (event.a->destroyQueued() || event.b->destroyQueued())) continue;
    const TriggerHook hook = event.change == TriggerChange::Enter  ? &Component::OnTriggerEnter
                             : event.change == TriggerChange::Stay ? &Component::OnTriggerStay
                                                                   : &Component::OnTriggerExit;
    if (!Notify(*event.a, BodyEntityOf(event.a->body_->attached), *event.b, hook, alive)) continue;
    Notify(*event.b, BodyEntityOf(event.b->body_->attached), *event.a, hook, alive);
  }
  events_.clear();
}

// A collider left the world while overlapping `others`: each of them hears
// OnTriggerExit at once; so does the leaving side when only the collider was
// switched off (its entity is still active and staying).
void PhysicsWorld::DeliverExits(Collider& leaving, Rigidbody* leavingBody, const std::vector<Handle>& others) {
  const Ref<Collider> leavingRef(&leaving);
  const bool leavingSideHears = leaving.entity().activeInHierarchy() && !leaving.destroyQueued();
  Entity* leavingBodyEntity = BodyEntityOf(leavingBody);
  for (const Handle other : others) {
    auto alive = [this, &leavingRef, other] { return leavingRef && Current(other); };
    if (!alive()) continue;
    Collider& otherCollider = *slots_[other.slot].collider;
    if (!Notify(otherCollider, BodyEntityOf(otherCollider.body_->attached), leaving, &Component::OnTriggerExit,
                alive)) {
      continue;
    }
    if (leavingSideHears) Notify(leaving, leavingBodyEntity, otherCollider, &Component::OnTriggerExit, alive);
  }
}

// Calls the hook on every component of the receiver's entity, then of its
// rigidbody's entity when that is another one. False once either collider of
// the pair is gone, so the caller stops.
template <class Alive>
bool PhysicsWorld::Notify(Collider& receiver, Entity* bodyEntity, Collider& other, TriggerHook hook, Alive alive) {
  Entity& own = receiver.entity();
  ColliderBody& body = *receiver.body_;
  if (!NotifyEntity(own, body.ownReceivers, other, hook, alive)) return false;
  return !bodyEntity || bodyEntity == &own || NotifyEntity(*bodyEntity, body.bodyReceivers, other, hook, alive);
}

// Calls the listed receivers while the entity's make-up holds; once a hook changes it,
// the rest of its components are looked at one by one, as when none are listed.
template <class Alive>
bool PhysicsWorld::NotifyEntity(Entity& entity, TriggerReceivers& receivers, Collider& other, TriggerHook hook,
                                Alive alive) {
  if (!receivers.ListFor(entity)) return NotifyComponentsFrom(entity, 0, other, hook, alive);
  const uint64_t stamp = entity.structureStamp();
  for (size_t k = 0; k < receivers.count(); ++k) {
    const size_t i = receivers.place(k);
    (entity.components()[i].get()->*hook)(other);
    if (!alive()) return false;
    if (entity.structureStamp() != stamp) return NotifyComponentsFrom(entity, i + 1, other, hook, alive);
  }
  return true;
}

template <class Alive>
bool PhysicsWorld::NotifyComponentsFrom(Entity& entity, size_t first, Collider& other, TriggerHook hook,
                                        Alive alive) {
  for (size_t i = first; i < entity.components().size(); ++i) {
    Component* component = entity.components()[i].get();
    if (component->destroyQueued() || !(component->tickHooks() & kTickTriggers)) continue;
    (component->*hook)(other);
    if (!alive()) return false;
  }
  return true;
}
