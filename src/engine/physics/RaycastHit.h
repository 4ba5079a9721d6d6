#pragma once

#include <glm/glm.hpp>

class Collider;
class Entity;
class Rigidbody;
class Transform;

// Where a ray met a collider: the world point and surface normal there, the
// distance from the ray's origin, and what was hit.
struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Transform* transform = nullptr;   // the hit collider's entity's transform
  Rigidbody* rigidbody = nullptr;   // the collider's attached rigidbody, if any

  Entity* entity() const;
};
