#pragma once

#include "engine/physics/Collider.h"

// A box of `size` (before the entity's scale) around `center`.
// Scene form: {"type": "BoxCollider", "size": [1, 2, 1]}
class BoxCollider : public Collider {
 public:
  static void Reflect(TypeBuilder<BoxCollider>& t);

  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;

 private:
  glm::vec3 size_{1.0f};
};
