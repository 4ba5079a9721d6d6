/*
 * Decides which rigidbody a collider belongs to, which collider drives a simulated body and how
 * the collider's Bullet object takes part in the world. Control runs from attachment to driver
 * choice to ApplyMode, which takes the object out, reconfigures it and enters it again. While a
 * body is simulated its velocities live in the Bullet object; they are copied to the Rigidbody on
 * leaving and read back on entry, so they carry over to a new driver.
 */
#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Kept above zero because Bullet treats a rigid body of zero mass as static.
constexpr float kMinimumMass = 1e-4f;
constexpr int kMotionFlags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE;

int OwnerId(const Entity& owner) { return static_cast<int>(static_cast<uint32_t>(owner.serial())); }

// Needs the X, Y and Z freeze flags on consecutive bits starting at freezeX. With freezeX = 2 and
// constraints = 4, the bits tested are 2, 4 and 8, giving (1, 0, 1): only Y is locked.
btVector3 Factors(int constraints, int freezeX) {
  return btVector3(constraints & freezeX ? 0.0f : 1.0f, constraints & (freezeX << 1) ? 0.0f : 1.0f,
                   constraints & (freezeX << 2) ? 0.0f : 1.0f);
}

}  // namespace

// Climbs from the collider's own entity, so the nearest usable body wins; a disabled or dying one
// is passed over and the search continues with the parent.
Rigidbody* PhysicsWorld::FindAttachedBody(const Collider& collider) {
  for (const Entity* e = &collider.entity(); e; e = e->parent()) {
    for (const auto& component : e->components()) {
      auto* body = dynamic_cast<Rigidbody*>(component.get());
      if (body && body->isActiveAndEnabled() && !body->destroyQueued()) return body;
    }
  }
  return nullptr;
}

// A simulated body moves with the first solid collider of its own entity.
Collider* PhysicsWorld::ChooseDriver(const Rigidbody& body, const Collider* leaving) {
  if (!body.isActiveAndEnabled()) return nullptr;
  for (const auto& component : body.entity().components()) {
    auto* collider = dynamic_cast<Collider*>(component.get());
    // Relies on attachments being current: a collider whose attached pointer has not been
    // refreshed yet cannot be chosen.
    if (!collider || collider == leaving || !collider->system_ || collider->body_->attached != &body) continue;
    if (collider->isTrigger_ || collider->isLevelGeometry() || collider->destroyQueued()) continue;
    return collider;
  }
  return nullptr;
}

void PhysicsWorld::UpdateDriver(Rigidbody* body, const Collider* leaving) {
  if (!body) return;
  Collider* before = body->driver_;
  Collider* now = ChooseDriver(*body, leaving);
  if (before == now) return;
  // Stored before ApplyMode runs, which reads driver_ to tell Dynamic from Kinematic.
  body->driver_ = now;
  // The old driver goes first: on leaving Dynamic it saves its velocities in the rigidbody, and
  // the new driver starts from them. In the other order the new one would start from outdated
  // values.
  if (before && before != leaving && before->system_) ApplyMode(*before);
  if (now) ApplyMode(*now);
}

// Puts the collider's object into Bullet's world as its rigidbody (if any)
// asks, re-entering it when its motion, flags, layer filter or owner changed.
void PhysicsWorld::ApplyMode(Collider& collider) {
  ColliderBody& body = *collider.body_;
  const Rigidbody* rigidbody = body.attached;
  BodyMode mode = BodyMode::Static;
  if (rigidbody) {
    mode = rigidbody->driver_ == &collider && !rigidbody->isKinematic_ ? BodyMode::Dynamic : BodyMode::Kinematic;
  }
  const bool levelGeometry = collider.isLevelGeometry();
  const int flags = (collider.isTrigger_ && !levelGeometry ? collider_flags::kTrigger : 0) |
                    (levelGeometry ? collider_flags::kLevelGeometry : 0) |
                    (mode == BodyMode::Dynamic ? collider_flags::kDynamic : 0);
  const int layer = PhysicsLayer(collider.entity().layer);
  // Bullet filters by bits, so layer 3 becomes group 8.
  const int group = static_cast<int>(1u << layer);
  const int mask = static_cast<int>(layerMasks_[layer]);
  const int owner = OwnerId(rigidbody ? rigidbody->entity() : collider.entity());
  if (body.inWorld && mode == body.mode && flags == body.flags && group == body.group && mask == body.mask &&
      owner == body.owner) {
    return;
  }
  // Must run while body.mode still holds the old mode, which decides whether velocities are saved
  // and the object is dropped from simulated_.
  LeaveBulletWorld(body);
  body.mode = mode;
  body.flags = flags;
  body.group = group;
  body.mask = mask;
  body.owner = owner;
  body.object.setUserIndex2(flags);
  body.object.setUserIndex3(owner);
  // Comes before addRigidBody, which reads the motion and gravity flags to decide whether to give
  // the body the world's gravity.
  ConfigureObject(collider, mode);
  if (mode == BodyMode::Dynamic) {
    world_.addRigidBody(&body.object, group, mask);
    simulated_.push_back(&body.object);
  } else {
    world_.addCollisionObject(&body.object, group, mask);
  }
  body.inWorld = true;
  ++entriesSinceRebalance_;
  quietSteps_ = 0;
}

void PhysicsWorld::ConfigureObject(Collider& collider, BodyMode mode) {
  ColliderBody& body = *collider.body_;
  btRigidBody& object = body.object;
  const int response = body.flags & collider_flags::kTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (mode == BodyMode::Dynamic) {
    const Rigidbody& rigidbody = *body.attached;
    ConfigureSimulation(collider);
    object.setCollisionFlags((object.getCollisionFlags() & ~kMotionFlags) | response);
    object.setLinearVelocity(ToBullet(rigidbody.velocity_));
    object.setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
    // Forced because Bullet's setActivationState has no effect on an object in
    // DISABLE_DEACTIVATION, the state that kinematic mode leaves behind.
    object.forceActivationState(ACTIVE_TAG);
    object.setDeactivationTime(0.0f);
    body.writtenPose = object.getWorldTransform();
    return;
  }
  object.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
  const int motion =
      mode == BodyMode::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Follows setMassProps, which sets the static flag itself when the mass is zero; the other order
  // would leave a kinematic object marked static too.
  object.setCollisionFlags((object.getCollisionFlags() & ~kMotionFlags) | motion | response);
  object.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  object.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  object.setInterpolationWorldTransform(object.getWorldTransform());
  object.forceActivationState(mode == BodyMode::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
}

// Mass, gravity and frozen axes of a simulated body.
void PhysicsWorld::ConfigureSimulation(Collider& collider) {
  ColliderBody& body = *collider.body_;
  btRigidBody& object = body.object;
  const Rigidbody& rigidbody = *body.attached;
  const float mass = std::max(rigidbody.mass_, kMinimumMass);
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  body.shape->calculateLocalInertia(mass, inertia);
  object.setLinearFactor(Factors(rigidbody.constraints_, RigidbodyConstraints::kFreezePositionX));
  object.setAngularFactor(Factors(rigidbody.constraints_, RigidbodyConstraints::kFreezeRotationX));
  object.setMassProps(mass, inertia);
  // setMassProps changes only the local inertia; this carries it over to the world-space tensor.
  object.updateInertiaTensor();
  if (rigidbody.useGravity_) {
    object.setFlags(object.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    object.setGravity(world_.getGravity());
  } else {
    // The flag stops Bullet from putting the world's gravity back when the body is added or the
    // world's gravity changes.
    object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    object.setGravity(btVector3(0.0f, 0.0f, 0.0f));
  }
  // A sleeping body would otherwise not respond to its new settings until something woke it.
  object.activate(true);
}

void PhysicsWorld::LeaveBulletWorld(ColliderBody& body) {
  if (!body.inWorld) return;
  if (body.mode == BodyMode::Dynamic) {
    if (Rigidbody* rigidbody = body.attached) {
      rigidbody->velocity_ = ToGlm(body.object.getLinearVelocity());
      rigidbody->angularVelocity_ = ToGlm(body.object.getAngularVelocity());
    }
    std::erase(simulated_, &body.object);
  }
  // Serves both ways of entering, since Bullet's dynamics world passes rigid bodies on to
  // removeRigidBody.
  world_.removeCollisionObject(&body.object);
  body.inWorld = false;
}

// A rigidbody came, went or turned kinematic: every collider at or under its
// entity may belong to another body now or move differently.
void PhysicsWorld::Rebind(Rigidbody& changed) {
  const std::vector<Collider*> colliders = changed.entity().GetAllInChildren<Collider>(true);
  // All attachments are settled before any driver is chosen, because ChooseDriver compares them.
  for (Collider* collider : colliders) {
    if (collider->system_) collider->body_->attached = FindAttachedBody(*collider);
  }
  // A body that was just disabled no longer has colliders attached, so the loop below would not
  // reach it to clear its driver.
  UpdateDriver(&changed, nullptr);
  for (Collider* collider : colliders) {
    if (!collider->system_) continue;
    UpdateDriver(collider->body_->attached, nullptr);
    ApplyMode(*collider);
  }
}

void PhysicsWorld::RefreshSimulation(Rigidbody& rigidbody) {
  // A body that is not simulated needs nothing now; ConfigureObject reads these fields when it
  // becomes Dynamic.
  if (SimulatedBody(rigidbody)) ConfigureSimulation(*rigidbody.driver_);
}

btRigidBody* PhysicsWorld::SimulatedBody(const Rigidbody& rigidbody) const {
  const Collider* driver = rigidbody.driver_;
  if (!driver || !driver->system_ || driver->body_->mode != BodyMode::Dynamic || !driver->body_->inWorld)
    return nullptr;
  return &driver->body_->object;
}
