/*
 * Forwards a value from a scene event to one named parameter of an animator. Each setter asks
 * Target() for the animator at the moment of the call and passes the value on under the name in
 * `parameter`. When no animator is found, the call logs an error and changes nothing.
 */
#include "engine/animation/AnimatorParameterSetter.h"

#include "engine/core/Log.h"

void AnimatorParameterSetter::Reflect(TypeBuilder<AnimatorParameterSetter>& t) {
  t.Field("animator", &AnimatorParameterSetter::animator)
      .Field("parameter", &AnimatorParameterSetter::parameter)
      .Operation("SetFloat", &AnimatorParameterSetter::SetFloat)
      .Operation("SetBool", &AnimatorParameterSetter::SetBool)
      .Operation("SetInteger", &AnimatorParameterSetter::SetInteger)
      .Operation("SetTrigger", &AnimatorParameterSetter::SetTrigger);
}

Animator* AnimatorParameterSetter::Target() const {
  // Looked up on each call and not cached, so a change of `animator` takes effect with the next
  // event.
  Animator* target = animator ? animator.Get() : Get<Animator>();
  if (!target) Log::Error("AnimatorParameterSetter on \"" + entity().name + "\": no animator to set");
  return target;
}

void AnimatorParameterSetter::SetFloat(float value) {
  if (Animator* target = Target()) target->SetFloat(parameter, value);
}

void AnimatorParameterSetter::SetBool(bool value) {
  if (Animator* target = Target()) target->SetBool(parameter, value);
}

void AnimatorParameterSetter::SetInteger(int value) {
  if (Animator* target = Target()) target->SetInteger(parameter, value);
}

void AnimatorParameterSetter::SetTrigger() {
  if (Animator* target = Target()) target->SetTrigger(parameter);
}
