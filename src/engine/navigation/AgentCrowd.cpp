/*
 * Runs a Detour crowd on one shared navmesh, handing out agent slots and turning world positions
 * into navmesh points before Detour sees them. Placement and path targets both go through
 * FindNearest, which searches with the crowd's own query and filter 0. The count of taken slots is
 * kept here, raised by Add and lowered by Remove, so those calls must stay paired. A failed
 * construction leaves no crowd, so valid() has to be checked before anything that reaches it.
 */
#include "engine/navigation/AgentCrowd.h"

#include <algorithm>

namespace {

// Velocity sampling patterns (divisions, rings, depth): cheap to fine, then the distant
// agents' five samples, which still break the deadlock of a head-on pair.
constexpr unsigned char kAvoidancePatterns[AgentCrowd::kAvoidanceConfigs][3] = {
    {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {4, 1, 1}};

// At least 1 m: a mesh baked for radius 0.6 gives 1.2, one for 0.3 gives 1. Detour sizes its
// neighbour grid from this.
float LargestAgentRadius(const NavMeshData& mesh) { return std::max(1.0f, mesh.settings().agentRadius * 2.0f); }

}  // namespace

AgentCrowd::AgentCrowd(std::shared_ptr<NavMeshData> navMesh, int capacity)
    : navMesh_(std::move(navMesh)), capacity_(capacity) {
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(capacity_, LargestAgentRadius(*navMesh_), navMesh_->mesh())) {
    // Covers a failed allocation as well as a failed init, since dtFreeCrowd accepts null.
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    return;
  }
  for (int i = 0; i < kAvoidanceConfigs; ++i) {
    // Starts from the parameters init set up, so only the sampling pattern changes and the weights
    // stay.
    dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(i);
    params.adaptiveDivs = kAvoidancePatterns[i][0];
    params.adaptiveRings = kAvoidancePatterns[i][1];
    params.adaptiveDepth = kAvoidancePatterns[i][2];
    crowd_->setObstacleAvoidanceParams(i, &params);
  }
}

AgentCrowd::~AgentCrowd() { dtFreeCrowd(crowd_); }

bool AgentCrowd::full() const { return used_ >= capacity_; }

bool AgentCrowd::FindPlacement(const glm::vec3& position, const dtCrowdAgentParams& params, glm::vec3& onMesh) const {
  // Radius 0.5 and height 2 search 2 m across and 4 m up or down; radius 1 widens that to 4 m
  // across.
  const float reach = std::max(2.0f, params.radius * 4.0f);
  return FindNearest(position, {reach, std::max(4.0f, params.height * 2.0f), reach}, onMesh);
}

int AgentCrowd::Add(const glm::vec3& position, const dtCrowdAgentParams& params) {
  glm::vec3 onMesh;
  if (full() || !FindPlacement(position, params, onMesh)) return -1;
  const int index = crowd_->addAgent(&onMesh.x, &params);
  if (index >= 0) ++used_;
  return index;
}

void AgentCrowd::Remove(int index) {
  crowd_->removeAgent(index);
  --used_;
}

void AgentCrowd::SetParams(int index, const dtCrowdAgentParams& params) {
  crowd_->updateAgentParameters(index, &params);
}

bool AgentCrowd::RequestTarget(int index, const glm::vec3& destination) {
  // The fallback box is centred on the destination, so it must reach the mesh's far side: with x
  // bounds 0 to 100 and a destination at 130, 80 + 50 + 1 = 131 reaches back to -1.
  const glm::vec3 halfSize = (navMesh_->boundsMax() - navMesh_->boundsMin()) * 0.5f;
  const glm::vec3 center = (navMesh_->boundsMax() + navMesh_->boundsMin()) * 0.5f;
  glm::vec3 target;
  dtPolyRef ref = 0;
  // Near first (cheap); failing that, a box from the point that covers the whole mesh.
  if (!FindNearest(destination, {2.0f, 4.0f, 2.0f}, target, &ref) &&
      !FindNearest(destination, glm::abs(destination - center) + halfSize + 1.0f, target, &ref)) {
    return false;
  }
  return crowd_->requestMoveTarget(index, ref, &target.x);
}

void AgentCrowd::ResetTarget(int index) { crowd_->resetMoveTarget(index); }

void AgentCrowd::Update(float dt) { crowd_->update(dt, nullptr); }

bool AgentCrowd::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3& nearest,
                             dtPolyRef* ref) const {
  dtPolyRef found = 0;
  const dtNavMeshQuery* query = crowd_->getNavMeshQuery();
  // Detour reports success with a zero reference when the box holds no polygon, so both results
  // are tested.
  if (dtStatusFailed(query->findNearestPoly(&point.x, &halfExtents.x, crowd_->getFilter(0), &found, &nearest.x)) ||
      found == 0) {
    return false;
  }
  if (ref) *ref = found;
  return true;
}

float AgentCrowd::RemainingPath(const dtCrowdAgent& agent) {
  glm::vec3 from(agent.npos[0], agent.npos[1], agent.npos[2]);
  float length = 0.0f;
  for (int i = 0; i < agent.ncorners; ++i) {
    const glm::vec3 corner(agent.cornerVerts[i * 3], agent.cornerVerts[i * 3 + 1], agent.cornerVerts[i * 3 + 2]);
    length += glm::distance(from, corner);
    from = corner;
    // Corners 3 m and then 4 m on, the second flagged as the end, give 7; unflagged, with the
    // target 10 m further, they give 17.
    if (agent.cornerFlags[i] & DT_STRAIGHTPATH_END) return length;
  }
  return length + glm::distance(from, glm::vec3(agent.targetPos[0], agent.targetPos[1], agent.targetPos[2]));
}

bool AgentCrowd::Pending(const dtCrowdAgent& agent) {
  return agent.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
