/*
 * Moves the registered agents over the active scene's navmesh through a Detour crowd. An agent
 * with slot_ >= 0 is in the crowd; one at -1 is off the mesh or has no crowd to join. PostUpdate
 * takes in transform changes and new parameters, serves queued path requests, steps the crowd,
 * writes positions back and last announces arrivals. The transform's change stamp, saved in
 * placedStamp_ after the system's own writes, tells those writes from moves made by other code.
 * The crowd and the query are replaced when the active scene's mesh changes.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/navigation/AgentCrowd.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/NavMeshSources.h"

namespace {

constexpr int kMinimumCrowdCapacity = 128;
constexpr float kWarpDetectDistance = 1e-3f;
// Once halted at its stopping distance an agent waits until the goal is this much further.
constexpr float kResumeMargin = 0.25f;
// An agent with no stopping distance has arrived this close to the end of its path.
constexpr float kArrivalDistance = 0.1f;
constexpr float kRestingSpeed = 0.05f;
// Detour slows an agent over its last two radii to the goal.
constexpr float kSlowDownRadii = 2.0f;

// Brings an angle into -180 to 180, so a difference of two angles becomes the short way round:
// -340 gives 20.
float WrapDegrees(float degrees) { return std::remainder(degrees, 360.0f); }

}  // namespace

NavigationSystem::NavigationSystem() = default;
NavigationSystem::~NavigationSystem() = default;

const NavMeshData* NavigationSystem::navMesh() const { return SceneManager::GetActiveScene().Data<NavMeshData>(); }

// A failed bake leaves the scene's earlier navmesh in place. Baking a scene that is not active
// stores the mesh but does not change which one the crowd runs on.
bool NavigationSystem::Bake(Scene& scene) {
  std::shared_ptr<NavMeshData> mesh = BakeNavMesh(CollectBakeInput(scene));
  if (!mesh) return false;
  scene.SetData<NavMeshData>(std::move(mesh));
  SyncCrowdWithActiveScene();
  return true;
}

bool NavigationSystem::SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& hit) {
  NavMeshHit found;
  NavMeshQuery* queries = query();
  // hit is written only on success, so the caller's value survives a miss.
  if (!queries || !queries->Sample(point, maxDistance, found)) return false;
  hit = found.position;
  return true;
}

NavMeshQuery* NavigationSystem::query() {
  NavMeshData* mesh = SceneManager::GetActiveScene().Data<NavMeshData>();
  if (!mesh) return nullptr;
  // Comparing addresses is enough: the query shares ownership of its mesh, so a new mesh cannot
  // appear at the same address while the query lives.
  if (!query_ || query_->navMesh() != mesh) {
    query_ = std::make_unique<NavMeshQuery>(mesh->shared_from_this());
    if (!query_->valid()) {
      Log::Error("Navigation: the navmesh query could not be created");
      query_.reset();
    }
  }
  return query_.get();
}

// Drops the query and the crowd if they run on this scene's mesh, and with them their hold on it.
// Agents stay registered with their destinations, so Join can place them and queue their paths
// again once there is a new crowd.
void NavigationSystem::OnSceneUnloading(Scene& scene) {
  if (query_ && scene.Data<NavMeshData>() == query_->navMesh()) query_.reset();
  if (!crowd_ || scene.Data<NavMeshData>() != crowd_->navMesh().get()) return;
  crowd_.reset();
  for (NavMeshAgent* agent : agents_) agent->slot_ = -1;
}

// Returns true when the mesh had changed, in which case the agents have already been joined to the
// new crowd or left without a slot. Register relies on this to avoid joining an agent twice.
bool NavigationSystem::SyncCrowdWithActiveScene() {
  NavMeshData* mesh = SceneManager::GetActiveScene().Data<NavMeshData>();
  if (mesh == (crowd_ ? crowd_->navMesh().get() : nullptr)) return false;
  if (mesh) {
    RebuildCrowd(mesh->shared_from_this(), kMinimumCrowdCapacity);
  } else {
    crowd_.reset();
    for (NavMeshAgent* agent : agents_) agent->slot_ = -1;
  }
  return true;
}

void NavigationSystem::RebuildCrowd(std::shared_ptr<NavMeshData> mesh, int capacity) {
  // Leaves room for twice the registered agents: a full crowd of 128 asks for 256, but with 129
  // agents registered it gets 258.
  capacity = std::max({capacity, kMinimumCrowdCapacity, static_cast<int>(agents_.size()) * 2});
  crowd_ = std::make_unique<AgentCrowd>(std::move(mesh), capacity);
  if (!crowd_->valid()) {
    Log::Error("Navigation: the agent crowd could not be created for " + std::to_string(capacity) + " agents");
    crowd_.reset();
  }
  for (NavMeshAgent* agent : agents_) {
    // The old index belongs to the crowd just replaced and must not be used on the new one.
    agent->slot_ = -1;
    if (crowd_) Join(*agent);
  }
}

void NavigationSystem::Register(NavMeshAgent& agent) {
  agent.system_ = this;
  agent.slot_ = -1;
  // The agent must be listed before the sync, since a rebuild joins just the agents in the list.
  agents_.push_back(&agent);
  if (!SyncCrowdWithActiveScene() && crowd_) Join(agent);
}

void NavigationSystem::Join(NavMeshAgent& agent) {
  Transform& t = agent.transform();
  agent.yaw_ = t.EulerAngles().y;
  // A new slot has no target, so a destination set earlier has to be requested again.
  if (Place(agent, t.Position()) && agent.hasDestination_) QueuePath(agent);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
  if (agent.requestQueued_) {
    // The entry is nulled, not erased, so requestHead_ and the order of the queue hold. Entries
    // before the head have been served and are not searched.
    std::replace(requests_.begin() + static_cast<long>(requestHead_), requests_.end(), &agent,
                 static_cast<NavMeshAgent*>(nullptr));
    agent.requestQueued_ = false;
  }
  if (crowd_ && agent.slot_ >= 0) crowd_->Remove(agent.slot_);
  agent.slot_ = -1;
  agent.system_ = nullptr;
  auto it = std::find(agents_.begin(), agents_.end(), &agent);
  if (it != agents_.end()) {
    *it = agents_.back();
    agents_.pop_back();
  }
}

dtCrowdAgentParams NavigationSystem::CrowdParams(const NavMeshAgent& agent) const {
  dtCrowdAgentParams p{};
  p.radius = agent.radius;
  p.height = agent.height;
  p.maxAcceleration = agent.acceleration;
  // A halted agent stays in the crowd with a top speed of zero, so it brakes and others still
  // steer round it.
  p.maxSpeed = agent.applied_.halted ? 0.0f : agent.speed;
  p.collisionQueryRange = agent.radius * AgentCrowd::kQueryRangeRadii;
  p.pathOptimizationRange = agent.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
  if (agent.applied_.separating) p.updateFlags |= DT_CROWD_SEPARATION;
  if (agent.applied_.avoiding) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // Watched agents sample at the quality set on the agent, others at the coarse distant one. The
    // avoiding flag is set just for agents whose avoidance is not None, hence the minus one.
    p.obstacleAvoidanceType = agent.applied_.watched
                                  ? static_cast<unsigned char>(static_cast<int>(agent.obstacleAvoidance) - 1)
                                  : AgentCrowd::kDistantAvoidance;
  }
  return p;
}

// Within its stopping distance and slow-down of the end of its path: where
// separation, reaching as far as the neighbour range, would hold it off its goal.
bool NavigationSystem::NearGoal(const NavMeshAgent& agent) const {
  if (agent.slot_ < 0 || !agent.hasDestination_) return false;
  const dtCrowdAgent& a = crowd_->Agent(agent.slot_);
  // With a stopping distance of 1 and a radius of 0.5 this holds for the last 1 + 0.5 * 2 = 2
  // metres.
  return a.targetState == DT_CROWDAGENT_TARGET_VALID &&
         AgentCrowd::RemainingPath(a) <= agent.stoppingDistance + agent.radius * kSlowDownRadii;
}

bool NavigationSystem::Watched(const NavMeshAgent& agent) const {
  // With no views to judge by, agents all count as watched and keep their full avoidance quality.
  if (views_.empty()) return true;
  return std::any_of(views_.begin(), views_.end(),
                     [&](const SteeringView& view) { return view.Watches(agent.position_, agent.radius); });
}

// Velocity sampling runs only while another agent is in range, and coarsely unless
// some view shows the agent large enough to read its steering: it is the costly part
// of steering, and alone it would keep the agent a radius off every wall.
// Collisions are still resolved near the goal, so dropping separation there lets
// agents settle on goals close together without sinking into one another.
NavMeshAgent::AppliedParams NavigationSystem::WantedParams(const NavMeshAgent& agent) const {
  const bool crowded = agent.slot_ >= 0 && crowd_->Agent(agent.slot_).nneis > 0;
  // The agent's own fields are part of the result so that ApplyParams notices when code edits
  // them.
  return {agent.speed,
          agent.acceleration,
          agent.radius,
          agent.height,
          agent.obstacleAvoidance,
          crowded && agent.obstacleAvoidance != ObstacleAvoidance::None,
          Watched(agent),
          !NearGoal(agent),
          agent.isStopped || agent.arrived_};
}

// Adds the agent to the crowd and moves its entity to the point the crowd chose. Needs a crowd,
// and the agent's previous slot already removed from it.
bool NavigationSystem::Place(NavMeshAgent& agent, const glm::vec3& position) {
  if (crowd_->full()) {
    // The rebuild joins the registered agents from their transforms, this one included, so adding
    // it here as well would give it two slots.
    RebuildCrowd(crowd_->navMesh(), crowd_->capacity() * 2);
    return false;
  }
  // WantedParams reads the crowd through slot_, so a stale index is cleared first. CrowdParams in
  // turn reads applied_, which must be set before Add.
  agent.slot_ = -1;
  agent.applied_ = WantedParams(agent);
  agent.slot_ = crowd_->Add(position, CrowdParams(agent));
  Transform& t = agent.transform();
  if (agent.slot_ >= 0) {
    const float* p = crowd_->Agent(agent.slot_).npos;
    agent.position_ = {p[0], p[1], p[2]};
    t.SetPosition(agent.position_);
  }
  // Taken after SetPosition, so this write is not mistaken for a move by other code. On failure it
  // makes RetryJoin wait for the next transform change.
  agent.placedStamp_ = t.changeStamp();
  return agent.slot_ >= 0;
}

bool NavigationSystem::Warp(NavMeshAgent& agent, const glm::vec3& position) {
  SyncCrowdWithActiveScene();
  glm::vec3 onMesh;
  // The placement is looked up before the old slot is given up, so a point off the mesh leaves the
  // agent where it was.
  if (!crowd_ || !crowd_->FindPlacement(position, CrowdParams(agent), onMesh)) return false;
  if (agent.slot_ >= 0) crowd_->Remove(agent.slot_);
  // Cleared before Place, whose parameters would otherwise start the agent halted.
  agent.arrived_ = false;
  if (!Place(agent, onMesh)) return false;
  if (agent.hasDestination_) QueuePath(agent);
  return true;
}

// An agent left off the navmesh tries again wherever code next puts its entity.
void NavigationSystem::RetryJoin(NavMeshAgent& agent) {
  Transform& t = agent.transform();
  // Without this test a stranded agent would try to join again every frame while standing still.
  if (t.changeStamp() == agent.placedStamp_) return;
  agent.placedStamp_ = t.changeStamp();
  Join(agent);
}

// Keeps at most one waiting entry per agent. Serve reads destination_ when the turn comes, so
// several changes while waiting cost one request, for the latest.
void NavigationSystem::QueuePath(NavMeshAgent& agent) {
  if (agent.requestQueued_) return;
  agent.requestQueued_ = true;
  requests_.push_back(&agent);
}

void NavigationSystem::DropPath(NavMeshAgent& agent) {
  if (crowd_ && agent.slot_ >= 0) crowd_->ResetTarget(agent.slot_);
}

void NavigationSystem::Serve(NavMeshAgent& agent) {
  agent.requestQueued_ = false;
  // The destination or the slot may have gone while the request waited; the turn still counts
  // against the frame's budget.
  if (!agent.hasDestination_ || agent.slot_ < 0) return;
  agent.plannedDestination_ = agent.destination_;
  agent.arrived_ = false;
  crowd_->RequestTarget(agent.slot_, agent.destination_);
  ++pathRequests_;
}

// Serves a limited number of requests per frame, growing with the agent count, so that many new
// destinations at once are spread over several frames. Entries nulled by Unregister cost nothing.
void NavigationSystem::ServePathRequests() {
  int budget = kBasePathRequestsPerFrame + static_cast<int>(agents_.size()) / kAgentsPerExtraPathRequest;
  while (budget > 0 && requestHead_ < requests_.size()) {
    NavMeshAgent* agent = requests_[requestHead_++];
    if (!agent) continue;
    Serve(*agent);
    --budget;
  }
  if (requestHead_ == requests_.size()) {
    requests_.clear();
    // The served front is cut off only once it passes half the queue: of 100 entries, 40 served
    // stay, while 51 served are erased and 49 remain.
    requestHead_ = 0;
  } else if (requestHead_ > requests_.size() / 2) {
    requests_.erase(requests_.begin(), requests_.begin() + static_cast<long>(requestHead_));
    requestHead_ = 0;
  }
}

void NavigationSystem::FollowTransformChanges(NavMeshAgent& agent) {
  Transform& t = agent.transform();
  if (t.changeStamp() == agent.placedStamp_) return;
  agent.placedStamp_ = t.changeStamp();
  agent.yaw_ = t.EulerAngles().y;
  const glm::vec3 position = t.Position();
  const glm::vec3 moved = position - agent.position_;
  // Yaw is taken from any transform change, but the agent is placed anew only if it moved over a
  // millimetre, so turning an entity does not cost it its path.
  if (glm::dot(moved, moved) > kWarpDetectDistance * kWarpDetectDistance) Warp(agent, position);
}

void NavigationSystem::ApplyParams(NavMeshAgent& agent) {
  const NavMeshAgent::AppliedParams wanted = WantedParams(agent);
  // Unchanged parameters are not sent to the crowd again.
  if (wanted == agent.applied_) return;
  agent.applied_ = wanted;
  crowd_->SetParams(agent.slot_, CrowdParams(agent));
}

void NavigationSystem::UpdateArrival(NavMeshAgent& agent) {
  const dtCrowdAgent& a = crowd_->Agent(agent.slot_);
  if (agent.stoppingDistance <= 0.0f || !agent.hasDestination_ || a.targetState != DT_CROWDAGENT_TARGET_VALID) {
    agent.arrived_ = false;
    return;
  }
  // Halting when the braking distance is all that is left stops it at the stopping distance.
  const float speedSquared = a.vel[0] * a.vel[0] + a.vel[2] * a.vel[2];
  // Braking distance is v^2 / 2a: at speed 4 and acceleration 8 it is 1, so a stopping distance of
  // 2 halts the agent at 3. Once arrived, the margin makes that 3.25, so small shifts do not set
  // it off again. The flag takes effect through ApplyParams on the next frame.
  const float braking = agent.acceleration > 0.0f ? speedSquared / (2.0f * agent.acceleration) : 0.0f;
  const float reach = agent.stoppingDistance + braking + (agent.arrived_ ? kResumeMargin : 0.0f);
  const glm::vec3 position(a.npos[0], a.npos[1], a.npos[2]);
  const glm::vec3 target(a.targetPos[0], a.targetPos[1], a.targetPos[2]);
  // The path length is tested too, so a target that is close in a straight line but a long walk
  // away does not halt the agent.
  agent.arrived_ = glm::distance(position, target) <= reach && AgentCrowd::RemainingPath(a) <= reach;
}

void NavigationSystem::WriteBack(NavMeshAgent& agent, float dt) {
  const dtCrowdAgent& a = crowd_->Agent(agent.slot_);
  if (a.state == DT_CROWDAGENT_STATE_INVALID) return;
  const glm::vec3 position(a.npos[0], a.npos[1], a.npos[2]);
  const bool moved = position != agent.position_;
  // Below 0.1 m/s (0.01 squared) the direction of travel is too unsteady to face.
  const bool turning = agent.updateRotation && a.vel[0] * a.vel[0] + a.vel[2] * a.vel[2] > 0.01f;
  if (!moved && !turning) return;
  Transform& t = agent.transform();
  if (moved) {
    agent.position_ = position;
    t.SetPosition(position);
  }
  if (turning) {
    // Yaw 0 faces -Z, hence the negated velocity: moving along -Z gives 0, along +X gives -90.
    const float wanted = glm::degrees(std::atan2(-a.vel[0], -a.vel[2]));
    const float step = agent.angularSpeed * dt;
    // Turns the short way by at most one step: from 170 towards -170 the difference wraps to 20,
    // and a step of 5 leads to 175.
    agent.yaw_ = WrapDegrees(agent.yaw_ + std::clamp(WrapDegrees(wanted - agent.yaw_), -step, step));
    t.SetRotation(glm::angleAxis(glm::radians(agent.yaw_), glm::vec3(0.0f, 1.0f, 0.0f)));
  }
  // Marks the writes above as the system's own, or the next FollowTransformChanges would treat
  // them as outside changes.
  agent.placedStamp_ = t.changeStamp();
}

// A horde's agents lie far apart in memory: the walks load an agent a few ahead, and its
// entity once the agent itself has come.
void NavigationSystem::LoadAgentsAhead(size_t i) const {
  // Agent 8 is prefetched at i = 0 and its entity at i = 4, since finding the entity means reading
  // the agent itself.
  constexpr size_t kAgentAhead = 8;
  constexpr size_t kEntityAhead = 4;
  if (i + kAgentAhead < agents_.size()) PrefetchObject(agents_[i + kAgentAhead]);
  if (i + kEntityAhead < agents_.size()) agents_[i + kEntityAhead]->entity().LoadAhead();
}

void NavigationSystem::PostUpdate() {
  SyncCrowdWithActiveScene();
  if (!crowd_) return;
  views_.clear();
  if (viewSource_) viewSource_(views_);
  for (size_t i = 0; i < agents_.size(); ++i) {
    LoadAgentsAhead(i);
    NavMeshAgent& agent = *agents_[i];
    if (agent.slot_ < 0) {
      RetryJoin(agent);
      continue;
    }
    FollowTransformChanges(agent);
    // A warp in the call above may have left the agent without a slot.
    if (agent.slot_ >= 0) ApplyParams(agent);
  }
  ServePathRequests();
  const float dt = Time::deltaTime();
  // With time stopped, placement, parameters and path requests are still handled; movement and
  // arrivals wait.
  if (dt <= 0.0f) return;
  crowd_->Update(dt);
  for (size_t i = 0; i < agents_.size(); ++i) {
    LoadAgentsAhead(i);
    NavMeshAgent* agent = agents_[i];
    if (agent->slot_ < 0) continue;
    UpdateArrival(*agent);
    WriteBack(*agent, dt);
    NoteArrival(*agent);
  }
  AnnounceArrivals();
}

bool NavigationSystem::HasArrived(const NavMeshAgent& agent) const {
  const dtCrowdAgent& a = crowd_->Agent(agent.slot_);
  // While a request is queued the crowd still holds the old target, and being near that is not an
  // arrival.
  if (agent.requestQueued_ || a.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
  if (AgentCrowd::RemainingPath(a) <= std::max(agent.stoppingDistance, kArrivalDistance)) return true;
  // Halting for the stopping distance may come to rest a little short of it.
  return agent.arrived_ && a.vel[0] * a.vel[0] + a.vel[2] * a.vel[2] < kRestingSpeed * kRestingSpeed;
}

void NavigationSystem::NoteArrival(NavMeshAgent& agent) {
  if (!agent.arrivalDue_ || !HasArrived(agent)) return;
  // Cleared here so an agent resting at its goal is not announced again every frame.
  agent.arrivalDue_ = false;
  arrivals_.emplace_back(&agent);
}

// After the loop over agents: a listener may stop, disable or destroy any of
// them, and an agent disabled by an earlier listener no longer announces.
void NavigationSystem::AnnounceArrivals() {
  for (size_t i = 0; i < arrivals_.size(); ++i) {
    NavMeshAgent* agent = arrivals_[i].Get();
    // Unregister clears system_, which rules out an agent removed after its arrival was noted.
    if (agent && agent->system_ == this) agent->onArrived.Invoke();
  }
  arrivals_.clear();
}
