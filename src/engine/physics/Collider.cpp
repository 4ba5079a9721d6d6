/*
 * Ties a collider's presence in the physics world to its component's life: enabling adds it,
 * disabling or destroying removes it. A non-null system_ means registered, and the setters notify
 * the world only then; otherwise they just store the value for the next Add.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsRanges.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

Collider::Collider() = default;

// Does nothing after OnDisable, because Remove has already cleared system_.
Collider::~Collider() { LeaveWorld(); }

void Collider::Reflect(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger_).Field("center", &Collider::center_, PhysicsRanges::kOffset);
}

void Collider::OnEnable() {
  PhysicsSystem& system = Engine::Current().System<PhysicsSystem>();
  system.world().Add(*this, system);
}

void Collider::OnDisable() {
  if (system_) system_->world().Remove(*this, true);
}

void Collider::LeaveWorld() {
  if (system_) system_->world().Remove(*this, false);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (system_) system_->world().RefreshCollider(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (system_) system_->world().Reshape(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // A registered collider answers from the stored attachment; an unregistered one has to search
  // its ancestors each time.
  return system_ ? body_->attached : PhysicsWorld::FindAttachedBody(*this);
}

Bounds Collider::bounds() const {
  if (system_) return system_->world().BoundsOf(*this);
  const glm::vec3 position = transform().Position();
  return Bounds{position, position};
}
