#pragma once

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/TriggerReceivers.h"

class Entity;
class Rigidbody;

// How a collider's Bullet object moves: static (no rigidbody: follows its
// transform, pushes back bodies), kinematic (part of a kinematic body, or a
// non-driving collider of a simulated one: follows its transform) or dynamic
// (the driving collider of a simulated body: Bullet moves it).
enum class BodyMode { Static, Kinematic, Dynamic };

// Bits of each Bullet object's user index 2, read by the pair filter and the queries.
namespace collider_flags {
constexpr int kTrigger = 1;
constexpr int kLevelGeometry = 2;
constexpr int kDynamic = 4;
}  // namespace collider_flags

// What the physics world keeps for one collider. The Bullet object's user
// pointer is the collider, its user index the collider's slot (stable while
// registered, the key of its trigger pairs), user index 3 its owner (the
// entity of its rigidbody, else its own entity): colliders of one owner never pair.
struct ColliderBody {
  ColliderBody() : object(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, nullptr)) {}

  std::unique_ptr<btCollisionShape> shape;
  btRigidBody object;
  BodyMode mode = BodyMode::Static;
  bool inWorld = false;
  int flags = 0;
  int owner = 0;
  int group = 0;
  int mask = 0;
  Rigidbody* attached = nullptr;
  uint32_t slot = 0;
  uint32_t index = 0;  // place in the world's list of registered colliders
  glm::vec3 shapeScale{0.0f};
  btTransform writtenPose = btTransform::getIdentity();  // the pose last written back (dynamic only)
  // The trigger callbacks' receivers on the collider's entity and on its rigidbody's.
  TriggerReceivers ownReceivers;
  TriggerReceivers bodyReceivers;
};

// The entity layer a collider files under; out-of-range layers count as Default.
inline int PhysicsLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }
