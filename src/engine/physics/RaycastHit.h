#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Collider;
class Entity;
class Rigidbody;

// Where a ray met a collider: the world point and surface normal there, the
// distance from the ray's origin, and what was hit. The handles test null once
// the hit object is destroyed, so a hit kept past a destroy never dangles.
struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Ref<Collider> collider;
  Ref<Transform> transform;  // the hit collider's entity's transform
  Ref<Rigidbody> rigidbody;  // the collider's attached rigidbody, if any

  Entity* entity() const;
};
