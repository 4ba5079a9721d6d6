#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayShapes.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kLongestRay = 100000.0f;

// A ray as the queries take it: from the origin along the unit direction for
// the usable length; invalid for a zero or non-finite direction or distance.
struct RaySegment {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f};
  float length = 0.0f;
  bool valid = false;

  RaySegment(const glm::vec3& from, const glm::vec3& towards, float maxDistance) : origin(from) {
    const float size = glm::length(towards);
    if (!(size > 0.0f) || !std::isfinite(size) || !(maxDistance > 0.0f) || !std::isfinite(from.x + from.y + from.z)) {
      return;
    }
    direction = towards / size;
    length = std::min(maxDistance, kLongestRay);
    valid = true;
  }
};

// Finds the objects along the ray, through the grid of bounds for short rays
// or down Bullet's two broadphase trees (nearer boxes first) for long ones,
// none beyond `Visitor::Reach()` (which shrinks as closer hits come in), and
// tests them: primitives exactly here, meshes with Bullet's triangle ray test.
// Objects are filtered cheaply first (triggers), and by layer and liveness
// (which reads the entity) only once they are hit. Bullet's own broadphase ray
// walk can neither prune nor order, and takes a fresh stack from the heap for
// every ray.
template <class Visitor>
class RayWalk {
 public:
  RayWalk(const RaySegment& ray, uint32_t layerMask, bool hitTriggers, Visitor& visitor, std::vector<RayPending>& stack)
      : from_(ToBullet(ray.origin)),
        direction_(ToBullet(ray.direction)),
        layerMask_(layerMask),
        hitTriggers_(hitTriggers),
        visitor_(visitor),
        stack_(stack) {
    for (int i = 0; i < 3; ++i) inverse_[i] = direction_[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction_[i];
  }

  // Short rays go through the grid of bounds, longer ones down the trees.
  void Run(GriddedBroadphase& broadphase) {
    RayGrid& grid = broadphase.grid();
    if (grid.Suits(from_, visitor_.Reach())) {
      grid.Walk(
          from_, direction_, inverse_, [this] { return visitor_.Reach(); },
          [this](const btBroadphaseProxy& proxy) { Test(proxy); });
      return;
    }
    for (const btDbvt& tree : broadphase.m_sets) Walk(tree.m_root);
  }

 private:
  // Distance along the ray to where it enters `box`; false when it misses it within reach.
  bool Enters(const btDbvtVolume& box, float& distance) const {
    return RayEntersBox(from_, inverse_, box.Mins(), box.Maxs(), visitor_.Reach(), distance);
  }

  void Walk(const btDbvtNode* root) {
    float distance;
    if (!root || !Enters(root->volume, distance)) return;
    stack_.clear();
    stack_.push_back({root, distance});
    while (!stack_.empty()) {
      const RayPending pending = stack_.back();
      stack_.pop_back();
      if (pending.distance > visitor_.Reach()) continue;  // a nearer hit came in since it was queued
      const btDbvtNode* node = pending.node;
      if (node->isleaf()) {
        Test(*static_cast<const btBroadphaseProxy*>(node->data));
        continue;
      }
      RayPending first{node->childs[0], 0.0f}, second{node->childs[1], 0.0f};
      const bool hitsFirst = Enters(first.node->volume, first.distance);
      const bool hitsSecond = Enters(second.node->volume, second.distance);
      if (hitsFirst && hitsSecond) {
        if (second.distance < first.distance) std::swap(first, second);
        Queue(second);
        Queue(first);
      } else if (hitsFirst || hitsSecond) {
        Queue(hitsFirst ? first : second);
      }
    }
  }

  // Queues a node and starts fetching what testing it will read next: its
  // children's boxes, or a leaf's proxy. Tree walks wait on memory more than
  // on arithmetic.
  void Queue(const RayPending& pending) {
    const btDbvtNode* node = pending.node;
    if (node->isinternal()) {
      __builtin_prefetch(node->childs[0]);
      __builtin_prefetch(node->childs[1]);
    } else {
      __builtin_prefetch(node->data);
    }
    stack_.push_back(pending);
  }

  void Test(const btBroadphaseProxy& proxy) {
    const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
    if (!hitTriggers_ && (object.getUserIndex2() & collider_flags::kTrigger)) return;
    const float reach = visitor_.Reach();
    RayEntry entry;
    const RayShapeResult result = IntersectPrimitive(object, from_, direction_, reach, entry);
    if (result == RayShapeResult::Miss ||
        (result == RayShapeResult::NotPrimitive && !MeshEntry(object, reach, entry))) {
      return;
    }
    auto& collider = *static_cast<Collider*>(object.getUserPointer());
    if ((layerMask_ >> PhysicsLayer(collider.entity().layer) & 1u) && !collider.destroyQueued()) {
      visitor_.Hit(collider, entry);
    }
  }

  bool MeshEntry(const btCollisionObject& object, float reach, RayEntry& entry) const {
    const btTransform from(btQuaternion::getIdentity(), from_);
    const btTransform to(btQuaternion::getIdentity(), from_ + direction_ * reach);
    btCollisionWorld::ClosestRayResultCallback nearest(from.getOrigin(), to.getOrigin());
    btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), object.getCollisionShape(),
                                    object.getWorldTransform(), nearest);
    if (!nearest.hasHit()) return false;
    entry.distance = nearest.m_closestHitFraction * reach;
    entry.normal = nearest.m_hitNormalWorld.normalized();
    return true;
  }

  btVector3 from_;
  btVector3 direction_;
  btVector3 inverse_;
  uint32_t layerMask_;
  bool hitTriggers_;
  Visitor& visitor_;
  std::vector<RayPending>& stack_;
};

RaycastHit MakeHit(Collider& collider, const RaySegment& ray, const RayEntry& entry) {
  RaycastHit hit;
  hit.distance = entry.distance;
  hit.point = ray.origin + ray.direction * entry.distance;
  hit.normal = ToGlm(entry.normal);
  hit.collider = &collider;
  hit.transform = &collider.transform();
  hit.rigidbody = collider.attachedRigidbody();
  return hit;
}

struct NearestHit {
  float reach;
  Collider* collider = nullptr;
  RayEntry entry;
  float Reach() const { return reach; }
  void Hit(Collider& hit, const RayEntry& at) {
    collider = &hit;
    entry = at;
    reach = at.distance;
  }
};

struct EveryHit {
  const RaySegment& ray;
  std::vector<RaycastHit>& hits;
  float Reach() const { return ray.length; }
  void Hit(Collider& collider, const RayEntry& entry) { hits.push_back(MakeHit(collider, ray, entry)); }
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
  NearestHit nearest{ray.length, nullptr, {}};
  RayWalk<NearestHit>(ray, layerMask, HitsTriggers(triggers, queriesHitTriggers), nearest, rayStack_).Run(broadphase_);
  if (!nearest.collider) return false;
  if (hit) *hit = MakeHit(*nearest.collider, ray, nearest.entry);
  return true;
}

void PhysicsWorld::RaycastEvery(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                uint32_t layerMask, QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
  hits.clear();
  const RaySegment ray(origin, direction, maxDistance);
  if (!ray.valid) return;
  SyncIfMoved();
  EveryHit every{ray, hits};
  RayWalk<EveryHit>(ray, layerMask, HitsTriggers(triggers, queriesHitTriggers), every, rayStack_).Run(broadphase_);
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

int PhysicsWorld::RaycastNearest(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> results,
                                 float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
  RaycastEvery(origin, direction, maxDistance, layerMask, triggers, scratchHits_);
  const size_t count = std::min(results.size(), scratchHits_.size());
  std::copy_n(scratchHits_.begin(), count, results.begin());
  return static_cast<int>(count);
}
