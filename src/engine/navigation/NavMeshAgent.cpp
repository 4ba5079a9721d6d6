/*
 * Keeps an agent's goal and reports on its movement, while the navigation system and its crowd do
 * the planning and steering. SetDestination records the goal and queues a path; the state queries
 * read the crowd's agent through slot_. That index means something only while system_ is set and
 * slot_ is not negative, so both are tested before the crowd is touched.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/navigation/AgentCrowd.h"
#include "engine/navigation/NavigationRanges.h"
#include "engine/navigation/NavigationSystem.h"

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
  using namespace NavigationRanges;
  t.Field("speed", &NavMeshAgent::speed, kAgentSpeed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed, kAgentAngularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration, kAgentAcceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance, kStoppingDistance)
      .Field("radius", &NavMeshAgent::radius, kAgentRadius)
      .Field("height", &NavMeshAgent::height, kAgentHeight)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance)
      .Field("onArrived", &NavMeshAgent::onArrived)
      .Operation("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::OnEnable() { Engine::Current().System<NavigationSystem>().Register(*this); }

void NavMeshAgent::OnDisable() {
  if (system_) system_->Unregister(*this);
}

bool NavMeshAgent::DestinationMovedFar(const glm::vec3& target) const {
  const float threshold = std::max(kMinRepathDistance, kRepathFraction * glm::distance(position_, plannedDestination_));
  const glm::vec3 moved = target - plannedDestination_;
  return glm::dot(moved, moved) > threshold * threshold;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  destination_ = target;
  // A small move updates destination_ but keeps the plan and the arrival state, so following a
  // slow target does not arm onArrived again.
  if (hasDestination_ && !DestinationMovedFar(target)) return isOnNavMesh();
  hasDestination_ = true;
  arrivalDue_ = true;
  plannedDestination_ = target;
  if (!system_) return false;
  system_->QueuePath(*this);
  return isOnNavMesh();
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  arrived_ = false;
  arrivalDue_ = false;
  if (system_) system_->DropPath(*this);
}

bool NavMeshAgent::Warp(const glm::vec3& position) { return system_ && system_->Warp(*this, position); }

bool NavMeshAgent::isOnNavMesh() const {
  // Having a slot is not enough, since Detour marks an agent invalid when it has no polygon to
  // stand on.
  return system_ && slot_ >= 0 && system_->crowd()->Agent(slot_).state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::hasPath() const {
  return hasDestination_ && system_ && slot_ >= 0 &&
         system_->crowd()->Agent(slot_).targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
  if (!hasDestination_) return false;
  return requestQueued_ || (system_ && slot_ >= 0 && AgentCrowd::Pending(system_->crowd()->Agent(slot_)));
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0.0f;
  // While a request is queued the crowd's corners may still lead to the previous goal, so the
  // straight line to the new one is used.
  if (!hasPath() || requestQueued_) return glm::distance(transform().Position(), destination_);
  return AgentCrowd::RemainingPath(system_->crowd()->Agent(slot_));
}

glm::vec3 NavMeshAgent::velocity() const {
  if (!system_ || slot_ < 0) return glm::vec3(0.0f);
  const float* v = system_->crowd()->Agent(slot_).vel;
  return {v[0], v[1], v[2]};
}
