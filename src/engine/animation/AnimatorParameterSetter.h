#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Reflection.h"

// Lets a scene event set one parameter of an animator: a slider's value into a
// Float, a toggle's state into a Bool, or a fixed value written with the listener.
// Scene events pass one argument, so the parameter's name lives here.
class AnimatorParameterSetter : public Component {
 public:
  Ref<Animator> animator;  // none: the animator on this entity
  std::string parameter;

  void SetFloat(float value);
  void SetBool(bool value);
  void SetInteger(int value);
  void SetTrigger();
  static void Reflect(TypeBuilder<AnimatorParameterSetter>& t);

 private:
  Animator* Target() const;
};
