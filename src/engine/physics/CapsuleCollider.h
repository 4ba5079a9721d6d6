#pragma once

#include <array>
#include <utility>

#include "engine/physics/Collider.h"

enum class CapsuleDirection { X, Y, Z };

template <>
struct EnumNames<CapsuleDirection> {
  static constexpr std::array<std::pair<CapsuleDirection, const char*>, 3> names{
      {{CapsuleDirection::X, "X"}, {CapsuleDirection::Y, "Y"}, {CapsuleDirection::Z, "Z"}}};
};

// A capsule along `direction` (local axis, Y by default): `height` is the whole
// length tip to tip including both caps, never less than the diameter.
// Scene form: {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}
class CapsuleCollider : public Collider {
 public:
  static void Reflect(TypeBuilder<CapsuleCollider>& t);

  float radius() const { return radius_; }
  float height() const { return height_; }
  CapsuleDirection direction() const { return direction_; }
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(CapsuleDirection direction);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};
