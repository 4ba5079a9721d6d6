#pragma once

#include <memory>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <glm/glm.hpp>

#include "engine/navigation/NavMeshData.h"

// Detour's crowd over one navmesh: agent slots, path requests and the steering
// update. Internal to the navigation library (game code never sees Detour).
class AgentCrowd {
 public:
  // Avoidance configurations by slot: low, medium and high sampling quality, then the
  // coarse one for agents no view shows large enough to read their steering.
  static constexpr int kAvoidanceConfigs = 4;
  static constexpr unsigned char kDistantAvoidance = 3;
  // How far, in agent radii, an agent looks for neighbours. At 4 radii agents meet
  // too late and overlap seven times as often as at 6; beyond 6 the extra avoidance
  // sampling buys little. Detour's separation reaches as far, so agents
  // drop it close to their goal (see NavigationSystem) to keep it from pushing
  // neighbours off goals that lie within reach of each other.
  static constexpr float kQueryRangeRadii = 6.0f;

  AgentCrowd(std::shared_ptr<NavMeshData> navMesh, int capacity);
  ~AgentCrowd();
  AgentCrowd(const AgentCrowd&) = delete;
  AgentCrowd& operator=(const AgentCrowd&) = delete;

  bool valid() const { return crowd_ != nullptr; }
  int capacity() const { return capacity_; }
  const std::shared_ptr<NavMeshData>& navMesh() const { return navMesh_; }

  // The slot of a new agent near `position`, or -1 when no navmesh point is
  // close enough (see `FindPlacement`) or the crowd is full (see `full()`).
  int Add(const glm::vec3& position, const dtCrowdAgentParams& params);
  // The navmesh point an agent placed at `position` would stand on: within a
  // few metres across and twice its height up or down.
  bool FindPlacement(const glm::vec3& position, const dtCrowdAgentParams& params, glm::vec3& onMesh) const;
  bool full() const;
  void Remove(int index);
  void SetParams(int index, const dtCrowdAgentParams& params);
  // Heads for the navmesh point nearest `destination`, however far; a path that
  // cannot reach it ends at the closest reachable point. False with no navmesh.
  bool RequestTarget(int index, const glm::vec3& destination);
  void ResetTarget(int index);
  void Update(float dt);
  const dtCrowdAgent& Agent(int index) const { return *crowd_->getAgent(index); }
  dtCrowdAgent& EditableAgent(int index) { return *crowd_->getEditableAgent(index); }

  // Distance left along the agent's corners to its target (straight from the
  // last corner when the target lies beyond the corners seen so far).
  static float RemainingPath(const dtCrowdAgent& agent);
  static bool Pending(const dtCrowdAgent& agent);

  // The navmesh point nearest `point` within the box of `halfExtents`.
  bool FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3& nearest,
                   dtPolyRef* ref = nullptr) const;

 private:
  std::shared_ptr<NavMeshData> navMesh_;
  dtCrowd* crowd_ = nullptr;
  int capacity_;
  int used_ = 0;
};
