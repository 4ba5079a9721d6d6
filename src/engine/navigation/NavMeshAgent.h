#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"

class NavigationSystem;

enum class ObstacleAvoidance { None, Low, Medium, High };

template <>
struct EnumNames<ObstacleAvoidance> {
  static constexpr std::pair<ObstacleAvoidance, const char*> names[] = {{ObstacleAvoidance::None, "None"},
                                                                        {ObstacleAvoidance::Low, "Low"},
                                                                        {ObstacleAvoidance::Medium, "Medium"},
                                                                        {ObstacleAvoidance::High, "High"}};
};

// Walks its entity over the scene's navmesh toward a destination, steering round
// other agents. The navigation system moves the entity in its PostUpdate phase
// (after the frame's Update, before LateUpdate) on scaled time, and turns it
// toward its motion. Moving the entity's transform by hand warps the agent there.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;           // metres per second
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;    // metres per second squared
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  bool isStopped = false;
  bool updateRotation = true;
  ObstacleAvoidance obstacleAvoidance = ObstacleAvoidance::Low;
  // Once per destination, when the agent comes within its stopping distance of
  // the end of its path (a tenth of a metre with none). Code adds listeners with
  // `onArrived.AddListener`. A new destination arms it again; ResetPath disarms it.
  SceneEvent onArrived;

  // Cheap to call every frame: a new path is planned only once the destination
  // has moved by more than a tenth of the agent's distance to it (at least
  // kMinRepathDistance). A destination off the navmesh leads to the nearest
  // reachable point. False while the agent is not on a navmesh.
  bool SetDestination(const glm::vec3& target);
  void ResetPath();
  // Moves the agent (and its entity) to the navmesh point nearest `position`.
  bool Warp(const glm::vec3& position);

  glm::vec3 destination() const { return destination_; }
  bool hasPath() const;
  bool pathPending() const;
  // Along the path's corners; the straight distance while a path is pending.
  float remainingDistance() const;
  glm::vec3 velocity() const;
  bool isOnNavMesh() const;

  static constexpr float kMinRepathDistance = 0.2f;
  static constexpr float kRepathFraction = 0.1f;

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(TypeBuilder<NavMeshAgent>& t);

 private:
  friend class NavigationSystem;
  bool DestinationMovedFar(const glm::vec3& target) const;

  // What the crowd was last told, to push only real changes.
  struct AppliedParams {
    float speed = -1.0f, acceleration = -1.0f, radius = -1.0f, height = -1.0f;
    ObstacleAvoidance avoidance = ObstacleAvoidance::None;
    bool avoiding = false;
    bool watched = true;
    bool separating = false;
    bool halted = false;
    bool operator==(const AppliedParams&) const = default;
  };

  NavigationSystem* system_ = nullptr;
  int slot_ = -1;
  glm::vec3 destination_{0.0f};
  glm::vec3 plannedDestination_{0.0f};
  bool hasDestination_ = false;
  bool requestQueued_ = false;
  bool arrived_ = false;      // halted at the stopping distance
  bool arrivalDue_ = false;   // onArrived has yet to fire for this destination
  glm::vec3 position_{0.0f};  // where the system last placed the entity
  uint64_t placedStamp_ = 0;
  float yaw_ = 0.0f;
  AppliedParams applied_;
};
