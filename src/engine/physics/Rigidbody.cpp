/*
 * Keeps the body's settings and passes motion requests to the Bullet body that the physics world
 * simulates for it. That body is looked up on each call; when there is none, velocity setters
 * still store their value, while forces and torques are dropped. Changes of mass, gravity or
 * constraints refresh the simulation, whereas enabling, disabling or switching to kinematic
 * rebinds the component.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsRanges.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

PhysicsWorld* WorldIfAny() {
  if (!Engine::HasCurrent()) return nullptr;
  auto* system = Engine::Current().FindSystem<PhysicsSystem>();
  return system ? &system->world() : nullptr;
}

btRigidBody* SimulatedBodyOf(const Rigidbody& rigidbody) {
  PhysicsWorld* world = WorldIfAny();
  return world ? world->SimulatedBody(rigidbody) : nullptr;
}

}  // namespace

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass_, PhysicsRanges::kMass)
      .Field("drag", &Rigidbody::drag_, PhysicsRanges::kDrag)
      .Field("angularDrag", &Rigidbody::angularDrag_, PhysicsRanges::kDrag)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("constraints", &Rigidbody::constraints_)
      .Operation("WakeUp", &Rigidbody::WakeUp);
}

void Rigidbody::OnEnable() { Engine::Current().System<PhysicsSystem>().world().Rebind(*this); }

void Rigidbody::OnDisable() {
  // PhysicsWorld is a friend and can still read driver_ during the rebind, so it is cleared only
  // afterwards, world or no world.
  if (PhysicsWorld* world = WorldIfAny()) world->Rebind(*this);
  driver_ = nullptr;
}

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  BodyChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  BodyChanged();
}

void Rigidbody::SetConstraints(int constraints) {
  constraints_ = constraints;
  BodyChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  // While disabled, only the flag is stored; OnEnable rebinds later and the world can read it
  // then.
  if (!isActiveAndEnabled()) return;
  if (PhysicsWorld* world = WorldIfAny()) world->Rebind(*this);
}

void Rigidbody::BodyChanged() {
  if (PhysicsWorld* world = WorldIfAny()) world->RefreshSimulation(*this);
}

// The live body comes first, since stepping changes its velocity without going through
// SetVelocity.
glm::vec3 Rigidbody::velocity() const {
  const btRigidBody* body = SimulatedBodyOf(*this);
  return body ? ToGlm(body->getLinearVelocity()) : velocity_;
}

glm::vec3 Rigidbody::angularVelocity() const {
  const btRigidBody* body = SimulatedBodyOf(*this);
  return body ? ToGlm(body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  // Stored even without a body, so that velocity() can still return it.
  velocity_ = velocity;
  if (btRigidBody* body = SimulatedBodyOf(*this)) {
    body->setLinearVelocity(ToBullet(velocity));
    // Setting a velocity does not wake a sleeping Bullet body, so it is activated explicitly.
    body->activate(true);
  }
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  angularVelocity_ = velocity;
  if (btRigidBody* body = SimulatedBodyOf(*this)) {
    body->setAngularVelocity(ToBullet(velocity));
    body->activate(true);
  }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  btRigidBody* body = SimulatedBodyOf(*this);
  if (!body) return;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    // Dividing by the inverse mass multiplies by the mass: 2 m/s² on 70 kg becomes 140 N, which
    // the step turns back into 2 m/s².
    case ForceMode::Acceleration: body->applyCentralForce(f / body->getInvMass()); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
      // Bullet's force and impulse calls apply the linear factor themselves; writing the velocity
      // directly bypasses that, so frozen axes must be masked here.
      body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  btRigidBody* body = SimulatedBodyOf(*this);
  if (!body) return;
  // Masks the axes up front for the two cases below that write the angular velocity directly.
  const btVector3 t = ToBullet(torque) * body->getAngularFactor();
  switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration:
      // Adds one fixed step's worth at once, whatever the inertia: 10 rad/s² with a 0.02 s step
      // adds 0.2 rad/s.
      body->setAngularVelocity(body->getAngularVelocity() + t * Time::fixedDeltaTime());
      break;
    case ForceMode::VelocityChange: body->setAngularVelocity(body->getAngularVelocity() + t); break;
  }
  body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* body = SimulatedBodyOf(*this);
  // Without a simulated body, as for a kinematic one, the answer is false.
  return body && !body->isActive();
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = SimulatedBodyOf(*this)) body->activate(true);
}
