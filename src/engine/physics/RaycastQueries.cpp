#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float kLongestRay = 100000.0f;

// Which objects a query may hit: layers in the mask, triggers only when asked,
// nothing waiting to be destroyed. Layers are read from the entity, so a layer
// changed in code counts at once.
struct QueryFilter {
  uint32_t layerMask;
  bool hitTriggers;

  bool Accepts(const btCollisionObject& object) const {
    if (!hitTriggers && (object.getUserIndex2() & collider_flags::trigger)) return false;
    const auto& collider = *static_cast<const Collider*>(object.getUserPointer());
    return (layerMask >> PhysicsLayer(collider.entity().layer) & 1u) && !collider.destroyQueued();
  }
};

// A ray as Bullet takes it: from the origin along the unit direction for the
// usable length; invalid for a zero or non-finite direction or distance.
struct RaySegment {
  glm::vec3 origin;
  glm::vec3 direction;
  float length = 0.0f;
  bool valid = false;

  RaySegment(const glm::vec3& from, const glm::vec3& towards, float maxDistance) : origin(from) {
    const float size = glm::length(towards);
    if (!(size > 0.0f) || !std::isfinite(size) || !(maxDistance > 0.0f) || !std::isfinite(from.x + from.y + from.z)) return;
    direction = towards / size;
    length = std::min(maxDistance, kLongestRay);
    valid = true;
  }
  btVector3 start() const { return ToBullet(origin); }
  btVector3 end() const { return ToBullet(origin + direction * length); }
};

glm::vec3 WorldNormal(const btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  const btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  return glm::normalize(ToGlm(normal));
}

RaycastHit MakeHit(Collider& collider, const RaySegment& ray, float fraction, const glm::vec3& normal) {
  RaycastHit hit;
  hit.distance = fraction * ray.length;
  hit.point = ray.origin + ray.direction * hit.distance;
  hit.normal = normal;
  hit.collider = &collider;
  hit.transform = &collider.transform();
  hit.rigidbody = collider.attachedRigidbody();
  return hit;
}

class ClosestHit : public btCollisionWorld::RayResultCallback {
 public:
  explicit ClosestHit(QueryFilter filter) : filter_(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = WorldNormal(result, normalInWorldSpace);
    return m_closestHitFraction;
  }
  glm::vec3 normal{0.0f};

 private:
  QueryFilter filter_;
};

// Keeps the nearest hit of each collider (a mesh may be crossed several times).
class EveryHit : public btCollisionWorld::RayResultCallback {
 public:
  EveryHit(QueryFilter filter, const RaySegment& ray, std::vector<RaycastHit>& hits)
      : filter_(filter), ray_(ray), hits_(hits) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter_.Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    auto& collider = *static_cast<Collider*>(result.m_collisionObject->getUserPointer());
    const RaycastHit hit = MakeHit(collider, ray_, result.m_hitFraction, WorldNormal(result, normalInWorldSpace));
    auto known = std::find_if(hits_.begin(), hits_.end(), [&](const RaycastHit& h) { return h.collider == &collider; });
    if (known == hits_.end()) {
      hits_.push_back(hit);
    } else if (hit.distance < known->distance) {
      *known = hit;
    }
    return m_closestHitFraction;
  }

 private:
  QueryFilter filter_;
  const RaySegment& ray_;
  std::vector<RaycastHit>& hits_;
};

bool HitsTriggers(QueryTriggerInteraction triggers, bool byDefault) {
  return triggers == QueryTriggerInteraction::UseGlobal ? byDefault : triggers == QueryTriggerInteraction::Collide;
}

}  // namespace

bool PhysicsWorld::RaycastClosest(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  uint32_t layerMask, RaycastHit* hit, QueryTriggerInteraction triggers) {
  const RaySegment ray(origin, direction, maxDistance);
  if (!ray.valid) return false;
  SyncIfMoved();
  ClosestHit result({layerMask, HitsTriggers(triggers, queriesHitTriggers)});
  world_.rayTest(ray.start(), ray.end(), result);
  if (!result.hasHit()) return false;
  if (hit) {
    auto& collider = *static_cast<Collider*>(result.m_collisionObject->getUserPointer());
    *hit = MakeHit(collider, ray, result.m_closestHitFraction, result.normal);
  }
  return true;
}

void PhysicsWorld::RaycastEvery(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                uint32_t layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
  hits.clear();
  const RaySegment ray(origin, direction, maxDistance);
  if (!ray.valid) return;
  SyncIfMoved();
  EveryHit result({layerMask, HitsTriggers(triggers, queriesHitTriggers)}, ray, hits);
  world_.rayTest(ray.start(), ray.end(), result);
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

int PhysicsWorld::RaycastNearest(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
                                 float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  RaycastEvery(origin, direction, maxDistance, layerMask, triggers, scratchHits_);
  const size_t count = std::min(results.size(), scratchHits_.size());
  std::copy_n(scratchHits_.begin(), count, results.begin());
  return static_cast<int>(count);
}
