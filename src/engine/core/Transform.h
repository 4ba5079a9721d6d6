#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class Entity;
class Transform;

// A transform's world placement as Position(), Rotation() and LossyScale() give it.
struct WorldPlacement {
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
};

// The axes an offset is measured along: the world's, or the transform's own (its
// rotation, not its scale).
enum class Space { World, Self };

// A transform lives as long as its entity: `Ref<Transform>` tests the entity.
const std::shared_ptr<bool>& LifeTokenOf(const Transform& transform);

// Placement of an entity: local position, rotation and scale relative to its
// parent, and the world placement derived from the parent chain.
// Axes: right-handed, +Y up, forward is -Z (the camera looks down -Z).
class Transform {
 public:
  explicit Transform(Entity& owner) : owner_(owner) {}

  Entity& entity() const { return owner_; }

  const glm::vec3& LocalPosition() const { return localPosition_; }
  const glm::quat& LocalRotation() const { return localRotation_; }
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    Touch();
  }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
  }
  // Writes a whole local pose at once: one change stamp when any part differs, none when
  // the pose is already this one (an animator rewriting a still part changes nothing).
  void SetLocalPose(const glm::vec3& p, const glm::quat& r, const glm::vec3& s);
  glm::vec3 LocalEulerAngles() const;  // degrees
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  // The three above from one walk up the parent chain (what mirrors a deep part reads).
  WorldPlacement World() const;
  glm::vec3 EulerAngles() const;  // degrees
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& r);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
  void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
  void Translate(const glm::vec3& offset, Space relativeTo) {
    Translate(relativeTo == Space::Self ? Rotation() * offset : offset);
  }
  void Rotate(const glm::vec3& localEulerDegrees);

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

  // Rises whenever this transform's local placement changes; systems that mirror
  // transforms (physics, rendering) compare it to skip unchanged entities.
  uint64_t changeStamp() const { return changeStamp_; }

 private:
  void Touch();
  Entity& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  uint64_t changeStamp_ = 0;
};

// Euler angles in degrees applied in Y (yaw), X (pitch), Z (roll) order.
glm::quat QuatFromEulerDegrees(const glm::vec3& degrees);
glm::vec3 EulerDegreesFromQuat(const glm::quat& q);
