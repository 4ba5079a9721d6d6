#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

// Whether a query hits trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Scene queries and settings of the current engine's physics world.
// Rays see every collider where its entity's transform is now: transforms
// moved since the last sync are synced first (only those). A ray that starts
// inside a collider does not hit that collider. `layerMask` has bit `layer`
// set for each entity layer to hit; triggers are left out unless the query or
// `queriesHitTriggers` says otherwise. An infinite `maxDistance` reaches 100 km.
class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr uint32_t kIgnoreRaycastLayer = 1u << 2;
  static constexpr uint32_t kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                      uint32_t layerMask = kDefaultRaycastLayers, RaycastHit* hit = nullptr,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                      float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                      RaycastHit* hit = nullptr, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance = kInfinity,
                      uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Every collider along the ray (the nearest point of each), nearest first.
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            uint32_t layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into `results` without allocating: the nearest hits that fit; returns how many.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                             uint32_t layerMask = kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Brings every moved collider to its transform now (rays and steps do this themselves).
  static void SyncTransforms();

  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& gravity);
  // Layers that ignore each other never pair (triggers, bodies); rays still use only their mask.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};
