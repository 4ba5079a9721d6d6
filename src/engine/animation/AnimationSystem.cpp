#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

void AnimationSystem::PostUpdate() {
  const float dt = Time::deltaTime();
  animators_.ForEach([dt](Animator& animator) { animator.Advance(dt); });
  animations_.ForEach([dt](Animation& animation) { animation.Advance(dt); });
}
