/*
 * Drives a character through its start delay, its movement and, for an enemy, its attack. Awake
 * sets up the agent, body and first target, Start picks the opening animation, and each FollowPath
 * call counts the delay and then runs Move. Move sends the agent towards currentTarget, lets
 * SetAttack take over when the victim is in reach, and otherwise sets the walk or run status.
 * Waypoint walkers advance through SetPath and NextPoint, whose end flag is handled by the
 * following FollowPath call.
 */
#include "game/characters/NPCAI.h"

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/NPCHealth.h"
#include "platform/random/Random.h"

namespace {

constexpr float kExtraStartDelay = 3.0f;
constexpr float kAgentAngularSpeed = 800.0f;  // degrees per second
constexpr float kEnemyRunBoost = 1.0f;
constexpr float kEnemyRunCap = 2.0f;
constexpr float kEnemyWalkBoost = 0.5f;
constexpr float kEnemyWalkCap = 1.0f;

}  // namespace

void NPCAI::Reflect(TypeBuilder<NPCAI>& t) {
  t.Field("startAnimation", &NPCAI::startAnimation)
      .Field("walkSpeed", &NPCAI::walkSpeed, FieldRange{0, 50})
      .Field("runningSpeed", &NPCAI::runningSpeed, FieldRange{0, 50})
      .Field("isEnemy", &NPCAI::isEnemy)
      .Field("moveOnPath", &NPCAI::moveOnPath)
      .Field("nextPointDistance", &NPCAI::nextPointDistance, FieldRange{0, 100})
      .Field("wayPointManager", &NPCAI::wayPointManager)
      .Field("actualTarget", &NPCAI::actualTarget)
      .Field("attackDistance", &NPCAI::attackDistance, FieldRange{0, 100})
      .Field("delayAfterAttack", &NPCAI::delayAfterAttack, FieldRange{0, 3600})
      .Field("startDelay", &NPCAI::startDelay, FieldRange{0, 3600});
}

void NPCAI::Awake() {
  anim = Get<Animator>();
  if (anim) anim->applyRootMotion = false;
  isNpcEnemy = isEnemy;
  // The default of 3 seconds thus becomes 6 before the first move.
  startDelay += kExtraStartDelay;
  // A human that stands still leaves here without an agent, which is why StopAgent and FollowPath
  // test for one.
  if (!isNpcEnemy && !moveOnPath) return;

  agent = Get<NavMeshAgent>();
  if (!agent) agent = entity().Add<NavMeshAgent>();
  agent->angularSpeed = kAgentAngularSpeed;
  // Must come after the agent is found or added, because it writes the agent's speed without a
  // null test.
  WalkOrRunStatus();
  if (isNpcEnemy) moveOnPath = false;

  rig = Get<Rigidbody>();
  if (rig) {
    // A kinematic body is not pushed by forces or collisions, so physics does not compete with the
    // agent over the position.
    rig->SetIsKinematic(true);
    rig->SetDrag(std::numeric_limits<float>::infinity());
    rig->SetAngularDrag(std::numeric_limits<float>::infinity());
  }
  thisHealth = Get<NPCHealth>();
  if (isNpcEnemy) {
    if (!actualTarget) {
      lacksTarget_ = true;
      Log::Error("Enemy required actual target object");
      Debug::Break();
    } else {
      targetNPCHealth = actualTarget->Get<NPCHealth>();
    }
  }
  if (moveOnPath) {
    GrabWayPoints();
    // Without waypoints currentTarget stays null, and Move then leaves the character in place.
    if (currentPoint < static_cast<int32_t>(wayPoints.size())) currentTarget = wayPoints[currentPoint];
  }
  if (isNpcEnemy) currentTarget = actualTarget;
}

void NPCAI::Start() {
  int32_t status = npc_status::kIdle;
  if (isNpcEnemy) {
    status = startAnimation == StartAnimation::None
                 ? platform::DefaultRandom().Range(npc_status::kScream, npc_status::kIdle + 1)
                 : static_cast<int32_t>(startAnimation);
  }
  animStartAndEndStatus = status;
  SetAnimStatus(status);
}

void NPCAI::SetAnimStatus(int32_t status) {
  if (anim) anim->SetInteger(npc_status::kStatusParameter, status);
}

void NPCAI::SetDeathAnimation() {
  if (anim) anim->SetTrigger(npc_status::kDeadTrigger);
}

void NPCAI::SetHitAnimation() {
  if (anim) anim->SetTrigger(npc_status::kHitTrigger);
}

void NPCAI::StopAgent(bool isStopped) {
  if (agent) agent->isStopped = isStopped;
}

void NPCAI::FollowPath() {
  // Runs once after the last waypoint: NextPoint has already cleared moveOnPath, so once this flag
  // is down too, later calls return at the next test.
  if (isReachedToLastPoint && !isNpcEnemy) {
    StopAgent(true);
    if (agent) agent->speed = 0.0f;
    SetAnimStatus(npc_status::kIdle);
    isReachedToLastPoint = false;
    return;
  }
  if (!moveOnPath && !isNpcEnemy) return;
  delayTimer += Time::deltaTime();
  // The timer is not reset, so once the delay has passed Move runs on every call.
  if (delayTimer >= startDelay) Move();
}

void NPCAI::LoadAhead() const {
  constexpr size_t kComponentBytes = 128;
  PrefetchObject(anim, kComponentBytes);
  PrefetchObject(agent, kComponentBytes);
  PrefetchObject(thisHealth, kComponentBytes);
  entity().LoadAhead();
}

void NPCAI::LoadAnimatorAhead() const {
  if (anim) anim->LoadAhead();
}

void NPCAI::WalkOrRunStatus() {
  walkOrRunState = platform::DefaultRandom().Range(npc_status::kWalk, npc_status::kRun + 1);
  if (walkOrRunState == npc_status::kRun) {
    // The default 1.5 plus 1 is capped at 2, and a configured 3 also comes down to 2; humans keep
    // their configured speeds.
    if (isNpcEnemy) runningSpeed = std::min(runningSpeed + kEnemyRunBoost, kEnemyRunCap);
    agent->speed = runningSpeed;
  } else {
    if (isNpcEnemy) walkSpeed = std::min(walkSpeed + kEnemyWalkBoost, kEnemyWalkCap);
    agent->speed = walkSpeed;
  }
}

void NPCAI::GrabWayPoints() {
  wayPoints.clear();
  if (!wayPointManager) return;
  for (Entity* point : wayPointManager->children()) wayPoints.emplace_back(point);
}

void NPCAI::Move() {
  if (!IsSelfAlive()) {
    StopAgent(true);
    return;
  }
  // An enemy without a target, or a path follower without waypoints, stays where it is.
  if (lacksTarget_ || !currentTarget) return;
  // Set again on each step, so that the agent follows a target that moves.
  agent->SetDestination(currentTarget->transform().Position());
  // Must run before the chase branch below: it may raise isAttacking_, which keeps that branch
  // from replacing the attack status with walking.
  SetAttack();
  if (moveOnPath) {
    SetPath();
  } else if (isNpcEnemy && !isAttacking_ && IsTargetAlive()) {
    currentTarget = actualTarget;
    SetAnimStatus(walkOrRunState);
  }
}

bool NPCAI::IsInAttackRange() {
  if (!isNpcEnemy || !actualTarget) return false;
  const bool inRange = glm::distance(transform().Position(), actualTarget->transform().Position()) <= attackDistance;
  // The flag goes up only for a living target, and leaving the range does not lower it here.
  if (inRange && IsTargetAlive()) isAttacking_ = true;
  return inRange;
}

void NPCAI::SetAttack() {
  if (!isNpcEnemy) return;
  // Both tests are needed: beside a dead victim the enemy is still in range, but with the flag
  // down the end status is not replaced by the attack.
  if (!IsInAttackRange() || !isAttacking_) return;
  LookTowardsTarget();
  StopAgent(true);
  SetAnimStatus(npc_status::kAttack);
  if (IsTargetAlive()) return;
  // Reached only once the victim is dead; the attack status holds for delayAfterAttack seconds,
  // then a random end status takes over.
  delayAttackTimer += Time::deltaTime();
  if (delayAttackTimer >= delayAfterAttack) {
    animStartAndEndStatus = platform::DefaultRandom().Range(npc_status::kScream, npc_status::kEating + 1);
    SetAnimStatus(animStartAndEndStatus);
    // The chase does not resume after this, since Move also requires a living target.
    isAttacking_ = false;
  }
}

void NPCAI::LookTowardsTarget() {
  if (!currentTarget) return;
  const glm::vec3 own = transform().Position();
  const glm::vec3 toward = currentTarget->transform().Position() - own;
  // A target straight above or below gives no level direction to turn to.
  if (toward.x == 0.0f && toward.z == 0.0f) return;
  // Keeping its own height stops the character from tilting: from (0, 0, 0) a target at (3, 2, 4)
  // is faced as (3, 0, 4).
  transform().LookAt(glm::vec3(own.x + toward.x, own.y, own.z + toward.z));
}

void NPCAI::SetPath() {
  if (glm::distance(transform().Position(), currentTarget->transform().Position()) <= nextPointDistance) NextPoint();
  // Also runs right after NextPoint has ended the path, so the idle status has to wait for the
  // next FollowPath call.
  SetAnimStatus(walkOrRunState);
}

void NPCAI::NextPoint() {
  // With three waypoints the index goes 0, 1, 2; at 2 the test fails and the path ends.
  if (currentPoint + 1 < static_cast<int32_t>(wayPoints.size())) {
    ++currentPoint;
    currentTarget = wayPoints[currentPoint];
    return;
  }
  StopAgent(true);
  moveOnPath = false;
  isReachedToLastPoint = true;
}

// A character without a health component counts as alive and keeps moving.
bool NPCAI::IsSelfAlive() const { return !thisHealth || thisHealth->IsAlive(); }

// A target without a health component cannot die.
bool NPCAI::IsTargetAlive() const { return !targetNPCHealth || targetNPCHealth->IsAlive(); }
