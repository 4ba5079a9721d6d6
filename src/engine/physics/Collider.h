#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Bounds.h"

class btCollisionShape;
class PhysicsSystem;
class PhysicsWorld;
class Rigidbody;
struct ColliderBody;

// A shape in the physics world that follows its entity's transform (world
// position, rotation and scale; `center` is an offset in the entity's local
// space). Rays hit it and triggers report it while it is enabled on an active
// entity. A trigger (`isTrigger`) stops no ray by default and takes part in
// enter/stay/exit pairs with every other collider except level geometry.
// Scene form: {"type": "SphereCollider", "radius": 0.5, "isTrigger": true, "center": [0, 1, 0]}
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;
  static void Reflect(TypeBuilder<Collider>& t);

  void OnEnable() override;
  void OnDisable() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);

  // The enabled Rigidbody on this entity or its nearest ancestor that has one.
  Rigidbody* attachedRigidbody() const;
  // The world-space box around the shape as placed now; a point at the entity's
  // position while the collider is not in the world.
  Bounds bounds() const;
  // Level geometry (MeshCollider) stops rays and bodies but is never a trigger
  // and never pairs with triggers.
  virtual bool isLevelGeometry() const { return false; }

 protected:
  // The Bullet shape for the current fields at the entity's world scale.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) = 0;
  // Call after a field that changes the shape: a registered collider is rebuilt at once.
  void ShapeChanged();
  // Takes the collider out of the world without callbacks (for subclasses whose
  // shape data goes before the base class does).
  void LeaveWorld();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
  PhysicsSystem* system_ = nullptr;  // set while registered
  std::unique_ptr<ColliderBody> body_;
};
