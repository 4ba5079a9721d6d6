/*
 * Runs a countdown and then a pursuit that renews the agent's destination every frame. Update
 * drives both: BeginChase sets chasing_, FollowTarget hands the flat distance to CheckReach, which
 * counts arrivals and triggers swings, and Animate picks the animation state from the agent's
 * motion. The agent, animator and audio source are each optional and are tested before use.
 */
#include "demos/sandbox/SandboxChaser.h"

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"

namespace {

// The humanoid controller's "state" values.
constexpr int kIdle = 0;
constexpr int kWalk = 1;
constexpr int kRun = 2;
// Below this speed (m/s) the character counts as standing.
constexpr float kMovingSpeed = 0.25f;
// Leaving reach needs this much more distance than entering it, so a character
// hovering at the edge does not count as arriving over and over.
constexpr float kReachHysteresis = 0.5f;

// Ignores height, so a target on a step or slope is not out of reach for that alone.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

}  // namespace

void SandboxChaser::Reflect(TypeBuilder<SandboxChaser>& t) {
  t.Field("target", &SandboxChaser::target)
      .Field("startDelay", &SandboxChaser::startDelay)
      .Field("reachDistance", &SandboxChaser::reachDistance)
      .Field("attackInterval", &SandboxChaser::attackInterval)
      .Field("runSpeed", &SandboxChaser::runSpeed)
      .Field("growlSound", &SandboxChaser::growlSound)
      .Field("strikeSound", &SandboxChaser::strikeSound)
      .Operation("Strike", &SandboxChaser::Strike);
}

void SandboxChaser::Start() {
  agent_ = Get<NavMeshAgent>();
  animator_ = Get<Animator>();
  voice_ = Get<AudioSource>();
  idleLeft_ = startDelay;
  // Starts with the wait already served, so the first swing can come on arrival.
  sinceSwing_ = attackInterval;
}

void SandboxChaser::Update() {
  if (!chasing_) {
    idleLeft_ -= Time::deltaTime();
    if (idleLeft_ <= 0.0f) BeginChase();
  }
  // Not an else branch: a chase begun just above starts following in the same frame.
  if (chasing_) FollowTarget();
  Animate();
}

void SandboxChaser::OnDisable() {
  if (agent_) {
    agent_->isStopped = true;
    agent_->ResetPath();
  }
  chasing_ = false;
}

void SandboxChaser::Strike() { PlaySound(strikeSound); }

void SandboxChaser::BeginChase() {
  chasing_ = true;
  PlaySound(growlSound);
}

void SandboxChaser::FollowTarget() {
  if (!target || !agent_) return;
  const glm::vec3 goal = target->transform().Position();
  agent_->isStopped = false;
  agent_->SetDestination(goal);
  sinceSwing_ += Time::deltaTime();
  CheckReach(FlatDistance(transform().Position(), goal));
}

void SandboxChaser::CheckReach(float flatDistance) {
  // With a reach of 1.5, a character becomes near at 1.5 and stays so until it is more than 2.0
  // away; drifting out to 1.8 and back adds no arrival.
  if (near_ && flatDistance > reachDistance + kReachHysteresis) near_ = false;
  if (!near_ && flatDistance <= reachDistance) {
    near_ = true;
    ++reachCount_;
  }
  if (near_ && sinceSwing_ >= attackInterval && animator_) {
    // The wait restarts only when a swing is really triggered.
    sinceSwing_ = 0.0f;
    animator_->SetTrigger("attack");
  }
}

void SandboxChaser::Animate() {
  if (!animator_) return;
  int state = kIdle;
  if (chasing_ && agent_ && glm::length(agent_->velocity()) > kMovingSpeed) {
    // Compares the agent's set speed, not its current velocity, so a runner that slows in a turn
    // does not drop to a walk.
    state = agent_->speed >= runSpeed ? kRun : kWalk;
  }
  animator_->SetInteger("state", state);
}

void SandboxChaser::PlaySound(const std::shared_ptr<AudioClip>& clip) {
  if (clip && voice_) voice_->PlayOneShot(clip);
}
