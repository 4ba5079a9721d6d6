/*
 * Brings each collider's Bullet object in line with its entity's transform, parent, scale and
 * layer. SyncAll compares fresh chain stamps with the kept ones and hands the changed colliders to
 * Resync, which rebuilds the shape if the scale differs and then places the object. SyncIfMoved
 * lets a query such as BoundsOf skip that scan when the probe saw no transform change.
 */
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TransformChain.h"

// A crowd's colliders, their Bullet objects and broadphase proxies lie far apart in
// memory: the scan loads each collider's chain and collider a few ahead, then its Bullet
// object, then its proxy, so that a re-placed one finds them in the cache.
void PhysicsWorld::LoadAhead(size_t i) const {
  // The distances shrink because each stage follows pointers the stage before has loaded: at i = 0
  // the collider of entry 8, the body of entry 4 and the proxy of entry 2 are requested.
  constexpr size_t kChainAhead = 8;
  constexpr size_t kBodyAhead = 4;
  constexpr size_t kProxyAhead = 2;
  constexpr size_t kObjectBytes = 256;
  if (i + kChainAhead < colliders_.size()) {
    const Registered& ahead = colliders_[i + kChainAhead];
    PrefetchChainLink(ahead.entity);
    for (const Entity* e : ahead.above) PrefetchChainLink(e);
    PrefetchObject(ahead.collider, 128);
  }
  if (i + kBodyAhead < colliders_.size()) {
    const ColliderBody& body = *colliders_[i + kBodyAhead].collider->body_;
    PrefetchObject(&body.object, kObjectBytes);
    PrefetchObject(&body.shapeScale);
  }
  if (i + kProxyAhead < colliders_.size()) {
    PrefetchObject(colliders_[i + kProxyAhead].collider->body_->object.getBroadphaseHandle(), 128);
  }
}

void PhysicsWorld::SyncAll(bool layersToo) {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    LoadAhead(i);
    const Registered& registered = colliders_[i];
    const Entity& entity = *registered.entity;
    const uint64_t chain = TransformChainStamp(entity);
    if (chain == registered.chain && entity.parent() == registered.parent &&
        (!layersToo || entity.layer == registered.layer)) {
      continue;
    }
    Collider& collider = *registered.collider;
    // A new parent can mean another rigidbody above the collider. The link is changed first, then
    // UpdateDriver runs for both the old and the new body.
    if (entity.parent() != registered.parent) {
      colliders_[i].parent = entity.parent();
      ColliderBody& body = *collider.body_;
      Rigidbody* before = body.attached;
      body.attached = FindAttachedBody(collider);
      UpdateDriver(before, nullptr);
      UpdateDriver(body.attached, nullptr);
    }
    // Must be read before Resync, which stores the current layer in the record and would hide the
    // change.
    const bool layerChanged = entity.layer != registered.layer;
    Resync(collider, chain);
    if (layerChanged) ApplyMode(collider);
  }
  // Resets the probe's baseline, so that changes this scan has just handled don't make the next
  // SyncIfMoved scan again.
  probe_.ChangedSinceLastLook();
}

void PhysicsWorld::SyncIfMoved() {
  if (probe_.ChangedSinceLastLook()) SyncAll(false);
}

void PhysicsWorld::Resync(Collider& collider) { Resync(collider, TransformChainStamp(collider.entity())); }

// Places the collider where its transform is now, rebuilding the shape when the world scale changed.
void PhysicsWorld::Resync(Collider& collider, uint64_t chain) {
  ColliderBody& body = *collider.body_;
  const Entity& entity = collider.entity();
  const WorldPlacement world = entity.transform().World();
  // Shapes are built from the scale's size alone, so going from 2 to -2 rebuilds nothing, while
  // Place gets the signed scale and mirrors the centre offset.
  if (glm::abs(world.scale) != body.shapeScale) RebuildShape(collider, glm::abs(world.scale));
  Place(collider, world.position, world.rotation, world.scale);
  Registered& registered = colliders_[body.index];
  registered.chain = chain;
  registered.layer = entity.layer;
  const Entity* above = entity.parent();
  // Keeps the nearest ancestors for LoadAhead; places past the root become null, which
  // PrefetchChainLink skips.
  for (const Entity*& kept : registered.above) {
    kept = above;
    above = above ? above->parent() : nullptr;
  }
}

void PhysicsWorld::Place(Collider& collider, const glm::vec3& position, const glm::quat& rotation,
                         const glm::vec3& scale) {
  ColliderBody& body = *collider.body_;
  const btTransform pose(ToBullet(rotation), ToBullet(position + rotation * (collider.center_ * scale)));
  body.object.setWorldTransform(pose);
  // A dynamic body also needs its interpolation pose moved, or Bullet would go on from the old
  // one, and must be woken to react. Recording the pose as written keeps WriteBackPoses from
  // copying it back to the entity until the simulation changes it.
  if (body.mode == BodyMode::Dynamic) {
    body.object.setInterpolationWorldTransform(pose);
    body.object.activate(true);
    body.writtenPose = pose;
  }
  if (body.inWorld) world_.updateSingleAabb(&body.object);
}

void PhysicsWorld::RebuildShape(Collider& collider, const glm::vec3& scale) {
  ColliderBody& body = *collider.body_;
  // Cached pair algorithms may hold data about the old shape, so they are dropped while that shape
  // still exists.
  if (body.inWorld) {
    broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(body.object.getBroadphaseHandle(), &dispatcher_);
  }
  body.object.setCollisionShape(nullptr);
  std::unique_ptr<btCollisionShape> shape = collider.BuildShape(scale);
  // The object only borrows its shape: it gets the new pointer before the assignment to body.shape
  // frees the old one.
  body.object.setCollisionShape(shape.get());
  body.shape = std::move(shape);
  body.shapeScale = scale;
  if (!body.inWorld) return;
  if (body.mode == BodyMode::Dynamic) ConfigureSimulation(collider);
  world_.updateSingleAabb(&body.object);
}

// Measures the shape itself at its synced pose instead of reading the broadphase box, so it
// doesn't depend on the collider being in the world.
Bounds PhysicsWorld::BoundsOf(const Collider& collider) {
  SyncIfMoved();
  const ColliderBody& body = *collider.body_;
  btVector3 min, max;
  body.shape->getAabb(body.object.getWorldTransform(), min, max);
  return Bounds{ToGlm(min), ToGlm(max)};
}
