#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"

// How a sandbox character takes shots: a body hit plays the hit clip and a cry,
// the `hitsToDie`-th hit or any hit on a part tagged `headTag` plays the death
// clip. A character that goes down stops chasing and leaves the physics world
// (its parts stop rays and leave triggers), and lies where it fell.
// Scene form: {"type": "SandboxWounds", "hitsToDie": 2, "deathSound": "audio/zombie_death.json"}
class SandboxWounds : public Component {
 public:
  int hitsToDie = 2;
  std::string headTag = "ZombieHead";
  std::shared_ptr<AudioClip> hurtSound;
  std::shared_ptr<AudioClip> deathSound;

  static void Reflect(TypeBuilder<SandboxWounds>& t);

  // A shot struck `part` (this character's entity or one under it). Does
  // nothing once the character is down.
  void TakeHit(const Entity& part);
  bool IsHead(const Entity& part) const { return part.CompareTag(headTag); }

  int hits() const { return hits_; }
  bool down() const { return down_; }

 private:
  void Flinch();
  void GoDown();
  void PlaySound(const std::shared_ptr<AudioClip>& clip);

  int hits_ = 0;
  bool down_ = false;
};
