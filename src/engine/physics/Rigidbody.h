#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class Collider;
class PhysicsWorld;

// How AddForce and AddTorque apply their vector.
enum class ForceMode {
  Force,           // newtons, over the next step
  Acceleration,    // metres per second squared, over the next step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

// Axes a simulated body may not move along or turn about; combine with |.
struct RigidbodyConstraints {
  static constexpr int kNone = 0;
  static constexpr int kFreezePositionX = 2;
  static constexpr int kFreezePositionY = 4;
  static constexpr int kFreezePositionZ = 8;
  static constexpr int kFreezeRotationX = 16;
  static constexpr int kFreezeRotationY = 32;
  static constexpr int kFreezeRotationZ = 64;
  static constexpr int kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;
  static constexpr int kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;
  static constexpr int kFreezeAll = kFreezePosition | kFreezeRotation;
};

// Puts the colliders of its entity and of the children under it into one body.
// A kinematic body follows its transform (moved by code or navigation). A
// simulated one is driven by its entity's first solid collider: gravity, drag,
// forces and impulses move it, it rests on static colliders, and its pose is
// written back to the entity after each physics step; moving its transform in
// code teleports it. `drag` and `angularDrag` slow the body by 1 / (1 + drag * dt)
// each step; "Infinity" stops it dead every step.
// Scene form: {"type": "Rigidbody", "mass": 70, "isKinematic": true, "drag": "Infinity"}
class Rigidbody : public Component {
 public:
  static void Reflect(TypeBuilder<Rigidbody>& t);

  void OnEnable() override;
  void OnDisable() override;

  float mass() const { return mass_; }
  float drag() const { return drag_; }
  float angularDrag() const { return angularDrag_; }
  bool useGravity() const { return useGravity_; }
  bool isKinematic() const { return isKinematic_; }
  int constraints() const { return constraints_; }
  void SetMass(float mass);
  void SetDrag(float drag) { drag_ = drag; }
  void SetAngularDrag(float drag) { angularDrag_ = drag; }
  void SetUseGravity(bool useGravity);
  void SetIsKinematic(bool kinematic);
  void SetConstraints(int constraints);

  glm::vec3 velocity() const;
  glm::vec3 angularVelocity() const;  // radians per second
  void SetVelocity(const glm::vec3& velocity);
  void SetAngularVelocity(const glm::vec3& velocity);
  // Forces only move a simulated (non-kinematic) body with a solid collider.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddImpulse(const glm::vec3& impulse) { AddForce(impulse, ForceMode::Impulse); }
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  // True while a simulated body rests and is left out of the steps.
  bool IsSleeping() const;
  void WakeUp();

 private:
  friend class PhysicsWorld;
  void BodyChanged();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = RigidbodyConstraints::kNone;
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  Collider* driver_ = nullptr;  // the collider whose Bullet body is simulated
};
