#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

class Animator;
class AudioSource;
class NavMeshAgent;

// A sandbox character's hunt: it stands idle for `startDelay` seconds, then
// follows `target` over the navmesh with its NavMeshAgent, walking or running
// by the agent's speed, and swings at the target whenever it gets within
// `reachDistance` (flat metres). Disabling it (the character went down) stops
// the agent where it is.
// Scene form: {"type": "SandboxChaser", "target": {"ref": "target"}, "startDelay": 1.5}
class SandboxChaser : public Component {
 public:
  Ref<Entity> target;
  float startDelay = 1.0f;
  float reachDistance = 1.5f;
  float attackInterval = 1.5f;             // seconds between swings while near the target
  float runSpeed = 2.5f;                   // agents this fast or faster run, slower ones walk
  std::shared_ptr<AudioClip> growlSound;   // when the chase begins
  std::shared_ptr<AudioClip> strikeSound;  // when a swing lands (the attack clip's Strike event)

  static void Reflect(TypeBuilder<SandboxChaser>& t);
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Called by the attack clip at the moment of the blow.
  void Strike();

  bool chasing() const { return chasing_; }
  // How many times the character came within reach of the target (leaving and
  // coming back counts again).
  int reachCount() const { return reachCount_; }
  bool reachedTarget() const { return reachCount_ > 0; }

 private:
  void BeginChase();
  void FollowTarget();
  void CheckReach(float flatDistance);
  void Animate();
  void PlaySound(const std::shared_ptr<AudioClip>& clip);

  Ref<NavMeshAgent> agent_;
  Ref<Animator> animator_;
  Ref<AudioSource> voice_;
  float idleLeft_ = 0.0f;
  float sinceSwing_ = 0.0f;
  bool chasing_ = false;
  bool near_ = false;
  int reachCount_ = 0;
};
