/*
 * Runs the frame's animation: it refills the views, walks the animators, telling each whether it
 * poses this frame, and then advances the Animation components by the same time step.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

void AnimationSystem::PostUpdate() {
  const float dt = Time::deltaTime();
  views_.clear();
  if (viewSource_) viewSource_(views_);
  ++frame_;
  animators_.ForEach([&](Animator& animator) { animator.Advance(dt, animator.PosesOnFrame(views_, frame_)); },
                     [](const Animator& animator) { animator.LoadAhead(); });
  animations_.ForEach([dt](Animation& animation) { animation.Advance(dt); });
}
