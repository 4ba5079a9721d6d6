#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/characters/StartAnimation.h"

class Animator;
class NavMeshAgent;
class NPCHealth;
class Rigidbody;

// A character's behaviour: an enemy waits, then chases its human and attacks it in
// reach; a human stands still or walks its waypoints and stops at the last. The
// mission's NPCAIManager calls FollowPath once a frame; the animator's "Status"
// shows what the character is doing.
class NPCAI : public Component {
 public:
  StartAnimation startAnimation = StartAnimation::None;
  float walkSpeed = 1.0f;
  float runningSpeed = 1.5f;
  bool isEnemy = true;
  bool moveOnPath = true;  // cleared at creation for every enemy
  float nextPointDistance = 0.75f;
  Ref<Entity> wayPointManager;  // its children, in order, are the waypoints
  Ref<Entity> actualTarget;     // the human an enemy hunts
  float attackDistance = 2.0f;
  float delayAfterAttack = 2.0f;  // seconds on the dead victim before the end status
  float startDelay = 3.0f;        // 3 more are added at creation

  float delayAttackTimer = 0.0f;
  int32_t walkOrRunState = npc_status::kWalk;
  bool isNpcEnemy = true;
  float delayTimer = 0.0f;
  std::vector<Ref<Entity>> wayPoints;
  Ref<Entity> currentTarget;
  int32_t currentPoint = 0;
  Animator* anim = nullptr;  // siblings on the character's entity
  NavMeshAgent* agent = nullptr;
  Rigidbody* rig = nullptr;
  int32_t animStartAndEndStatus = 0;
  bool isReachedToLastPoint = false;
  Ref<NPCHealth> targetNPCHealth;
  NPCHealth* thisHealth = nullptr;

  static void Reflect(TypeBuilder<NPCAI>& t);
  void Awake() override;
  void Start() override;

  bool IsEnemy() const { return isNpcEnemy; }
  bool IsAttacking() const { return isAttacking_; }
  void IsAttacking(bool attacking) { isAttacking_ = attacking; }
  Entity* ActualTarget() const { return actualTarget.Get(); }
  void SetCurrentTarget(Entity* target) { currentTarget = target; }
  void SetAnimStatus(int32_t status);
  void SetDeathAnimation();
  void SetHitAnimation();
  void StopAgent(bool isStopped);
  // The per-frame step; only NPCAIManager calls it.
  void FollowPath();
  // Start loading what the step reads beyond the character itself: first its sibling
  // components and its entity's transform, then (once the animator has come) its
  // animator's parameters.
  void LoadAhead() const;
  void LoadAnimatorAhead() const;

 private:
  void WalkOrRunStatus();
  void GrabWayPoints();
  void Move();
  void SetAttack();
  void SetPath();
  bool IsInAttackRange();
  void LookTowardsTarget();
  void NextPoint();
  bool IsSelfAlive() const;
  bool IsTargetAlive() const;

  bool isAttacking_ = false;
  bool lacksTarget_ = false;  // an enemy configured without a target stays put
};
