#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/SteeringView.h"

class AgentCrowd;
class NavMeshQuery;
struct dtCrowdAgentParams;
class NavMeshData;
class Engine;
class Scene;

// Moves every enabled NavMeshAgent over the active scene's navmesh once a frame,
// in PostUpdate on scaled time: serves a time-sliced share of path requests,
// steps the crowd (steering, neighbour avoidance) and writes positions and
// headings to the agents' transforms.
class NavigationSystem : public EngineSystem {
 public:
  NavigationSystem();
  ~NavigationSystem() override;

  int Order() const override { return 100; }
  void PostUpdate() override;
  void OnSceneUnloading(Scene& scene) override;

  // Bakes `scene`'s navmesh from its entities (NavMeshSurface, NavMeshObstacle,
  // NavMeshSettings) and attaches it; false when nothing walkable results.
  bool Bake(Scene& scene);
  // The active scene's navmesh, or null.
  const NavMeshData* navMesh() const;
  // The navmesh point nearest `point` no further than `maxDistance` away.
  bool SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& hit);
  // Point and path queries on the active scene's navmesh, or null when it has none.
  NavMeshQuery* query();

  // Fills the frame's views (see SteeringView); without a source every agent steers finely.
  using ViewSource = std::function<void(std::vector<SteeringView>&)>;
  void SetViewSource(ViewSource source) { viewSource_ = std::move(source); }

  // Paths handed to the crowd since the system began (re-plans included).
  int64_t pathRequestCount() const { return pathRequests_; }
  int agentCount() const { return static_cast<int>(agents_.size()); }
  // Path requests served per frame: a base share plus one per this many agents.
  // A chasing horde re-plans about seven times a second per agent at 50 frames a
  // second; a smaller share leaves the queue full and agents chase stale goals.
  static constexpr int kBasePathRequestsPerFrame = 4;
  static constexpr int kAgentsPerExtraPathRequest = 4;

 private:
  void LoadAgentsAhead(size_t i) const;
  friend class NavMeshAgent;
  friend void InstallNavigation(Engine& engine);
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void QueuePath(NavMeshAgent& agent);
  void DropPath(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, const glm::vec3& position);
  const AgentCrowd* crowd() const { return crowd_.get(); }

  bool SyncCrowdWithActiveScene();
  void RebuildCrowd(std::shared_ptr<NavMeshData> mesh, int capacity);
  void Join(NavMeshAgent& agent);
  bool Place(NavMeshAgent& agent, const glm::vec3& position);
  dtCrowdAgentParams CrowdParams(const NavMeshAgent& agent) const;
  NavMeshAgent::AppliedParams WantedParams(const NavMeshAgent& agent) const;
  bool NearGoal(const NavMeshAgent& agent) const;
  bool Watched(const NavMeshAgent& agent) const;
  void FollowTransformChanges(NavMeshAgent& agent);
  void RetryJoin(NavMeshAgent& agent);
  void ApplyParams(NavMeshAgent& agent);
  void ServePathRequests();
  void Serve(NavMeshAgent& agent);
  void UpdateArrival(NavMeshAgent& agent);
  void WriteBack(NavMeshAgent& agent, float dt);
  bool HasArrived(const NavMeshAgent& agent) const;
  void NoteArrival(NavMeshAgent& agent);
  void AnnounceArrivals();

  std::unique_ptr<AgentCrowd> crowd_;
  std::unique_ptr<NavMeshQuery> query_;
  std::vector<Ref<NavMeshAgent>> arrivals_;  // this frame's, announced once the crowd is written back
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshAgent*> requests_;  // FIFO from requestHead_; null for agents that left
  size_t requestHead_ = 0;
  ViewSource viewSource_;
  std::vector<SteeringView> views_;
  int64_t pathRequests_ = 0;
  bool installed_ = false;  // the scene-load bake is registered with this engine
};
