/*
 * Counts the shots a character takes and answers each with a flinch or one final fall. TakeHit is
 * the way in: it picks Flinch or GoDown, and both end in PlaySound. down_ is set once and not
 * cleared here, so later hits neither count nor play anything.
 */
#include "demos/sandbox/SandboxWounds.h"

#include "demos/sandbox/SandboxChaser.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"

namespace {

// The humanoid controller's "state" value of its death state.
constexpr int kDeadState = 9;

}  // namespace

void SandboxWounds::Reflect(TypeBuilder<SandboxWounds>& t) {
  t.Field("hitsToDie", &SandboxWounds::hitsToDie)
      .Field("headTag", &SandboxWounds::headTag)
      .Field("hurtSound", &SandboxWounds::hurtSound)
      .Field("deathSound", &SandboxWounds::deathSound);
}

void SandboxWounds::TakeHit(const Entity& part) {
  if (down_) return;
  ++hits_;
  // With hitsToDie 2, the first body hit makes hits_ 1 and flinches, the second makes it 2 and
  // kills. A head hit kills at any count.
  if (IsHead(part) || hits_ >= hitsToDie) {
    GoDown();
  } else {
    Flinch();
  }
}

void SandboxWounds::Flinch() {
  if (auto* animator = Get<Animator>()) animator->SetTrigger("hit");
  PlaySound(hurtSound);
}

void SandboxWounds::GoDown() {
  down_ = true;
  if (auto* chaser = Get<SandboxChaser>()) chaser->SetEnabled(false);
  if (auto* agent = Get<NavMeshAgent>()) agent->SetEnabled(false);
  for (Collider* part : entity().GetAllInChildren<Collider>()) part->SetEnabled(false);
  if (auto* animator = Get<Animator>()) {
    // A "hit" trigger left from an earlier flinch must not compete with the death state set next.
    animator->ResetTrigger("hit");
    animator->SetInteger("state", kDeadState);
  }
  PlaySound(deathSound);
}

void SandboxWounds::PlaySound(const std::shared_ptr<AudioClip>& clip) {
  if (auto* voice = Get<AudioSource>(); voice && clip) voice->PlayOneShot(clip);
}
