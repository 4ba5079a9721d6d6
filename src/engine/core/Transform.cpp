/*
 * Stores a local pose per entity and derives world placement on demand by recursing through the
 * parents, so a world read costs more the deeper the entity sits. World setters convert their
 * input into the parent's space and then use the local setters, which stamp the change. The stamp
 * covers the local pose alone: moving a parent moves its children in the world but leaves their
 * stamps as they were.
 */
#include "engine/core/Transform.h"

#include <atomic>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/Entity.h"

namespace {
// Starts at 1 so that a first stamp differs from the 0 of an untouched transform. All transforms
// share the counter.
std::atomic<uint64_t> stampCounter{1};

// The product of two placements, whose bottom rows are (0, 0, 0, 1): the terms that row
// would add are zeros, so this is the full product with a quarter of its work.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
  glm::mat4 product;
  for (int column = 0; column < 3; ++column) {
    product[column] = a[0] * b[column][0] + a[1] * b[column][1] + a[2] * b[column][2];
  }
  // Column 3 of b ends in 1, so a's translation is added whole; the other columns end in 0 and
  // skip it. With unrotated, unscaled a at x = 5 and b at x = 1, the result is 1 + 5 = 6.
  product[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
  return product;
}

// A transform's world matrix, rotation and lossy scale, each composed as its own getter does.
struct Chain {
  glm::mat4 matrix;
  glm::quat rotation;
  glm::vec3 scale;
};

Chain ChainOf(const Transform& transform) {
  const Entity* parent = transform.entity().parent();
  if (!parent) return {transform.LocalMatrix(), transform.LocalRotation(), transform.LocalScale()};
  // Resolves the ancestors first, because each parent's placement multiplies from the left.
  const Chain above = ChainOf(parent->transform());
  return {AffineProduct(above.matrix, transform.LocalMatrix()), above.rotation * transform.LocalRotation(),
          above.scale * transform.LocalScale()};
}

}  // namespace

glm::quat QuatFromEulerDegrees(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  // The matrix is yaw * pitch * roll, so a vector is rolled first and yawed last. The arguments
  // are therefore passed as y, x, z.
  return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

// Angles come back in a normal range rather than as they were set: a yaw of 370 reads as 10.
glm::vec3 EulerDegreesFromQuat(const glm::quat& q) {
  float yaw = 0, pitch = 0, roll = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), yaw, pitch, roll);
  return glm::degrees(glm::vec3(pitch, yaw, roll));
}

// Relaxed order is enough, since the counter only has to hand out distinct rising values and
// publishes no other data.
void Transform::Touch() { changeStamp_ = stampCounter.fetch_add(1, std::memory_order_relaxed); }

void Transform::SetLocalPose(const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
  // Normalised before the comparison because the stored rotation is normalised too; otherwise a
  // scaled copy of the same quaternion would count as a change. The comparison is exact, so q and
  // -q differ although they turn alike.
  const glm::quat rotation = glm::normalize(r);
  if (p == localPosition_ && rotation == localRotation_ && s == localScale_) return;
  localPosition_ = p;
  localRotation_ = rotation;
  localScale_ = s;
  Touch();
}

glm::vec3 Transform::LocalEulerAngles() const { return EulerDegreesFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEulerDegrees(degrees)); }

// Translation, rotation and scale, built column by column rather than multiplied out.
glm::mat4 Transform::LocalMatrix() const {
  const glm::mat3 rotation = glm::mat3_cast(localRotation_);
  return {glm::vec4(rotation[0] * localScale_.x, 0.0f), glm::vec4(rotation[1] * localScale_.y, 0.0f),
          glm::vec4(rotation[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f)};
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  Entity* parent = owner_.parent();
  return parent ? AffineProduct(parent->transform().LocalToWorldMatrix(), LocalMatrix()) : LocalMatrix();
}

const std::shared_ptr<bool>& LifeTokenOf(const Transform& transform) { return transform.entity().LifeToken(); }

glm::vec3 Transform::Position() const {
  Entity* parent = owner_.parent();
  return parent ? parent->transform().TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::Rotation() const {
  Entity* parent = owner_.parent();
  return parent ? parent->transform().Rotation() * localRotation_ : localRotation_;
}

// Multiplies scales per axis and ignores rotation, so the skew that a rotated child gets under an
// unevenly scaled parent is not represented.
glm::vec3 Transform::LossyScale() const {
  Entity* parent = owner_.parent();
  return parent ? parent->transform().LossyScale() * localScale_ : localScale_;
}

WorldPlacement Transform::World() const {
  const Entity* parent = owner_.parent();
  if (!parent) return {localPosition_, localRotation_, localScale_};
  // One walk serves all three results. The matrix is needed only down to the parent, since this
  // transform contributes just its local position to it.
  const Chain above = ChainOf(parent->transform());
  return {glm::vec3(above.matrix * glm::vec4(localPosition_, 1.0f)), above.rotation * localRotation_,
          above.scale * localScale_};
}

glm::vec3 Transform::EulerAngles() const { return EulerDegreesFromQuat(Rotation()); }

void Transform::SetPosition(const glm::vec3& p) {
  Entity* parent = owner_.parent();
  // Inverts the parent's world matrix, so no ancestor may have a zero scale on any axis.
  SetLocalPosition(parent ? parent->transform().InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& r) {
  Entity* parent = owner_.parent();
  // World rotation is parent * local, so the local part is the parent's inverse times r, in that
  // order.
  SetLocalRotation(parent ? glm::inverse(parent->transform().Rotation()) * r : r);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEulerDegrees(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  SetPosition(p);
  SetRotation(r);
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, -1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 dir = target - Position();
  // A target within about a millionth of a unit has no usable direction, so the rotation stays as
  // it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  // A direction nearly parallel to up leaves the roll undefined. Looking straight down with the
  // default up gives a dot of -1, so Z serves as up instead.
  glm::vec3 safeUp = std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f ? glm::vec3(0, 0, 1) : up;
  SetRotation(glm::quatLookAt(dir, safeUp));
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
  // Multiplying on the right turns about the transform's own axes; on the left it would turn about
  // the parent's.
  SetLocalRotation(localRotation_ * QuatFromEulerDegrees(localEulerDegrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}
