/*
 * Fills the shared type registry with the animation records, assets and components, then installs
 * the two asset loaders, so a load finds its types already registered.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameterSetter.h"

void RegisterAnimationTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  // Records first: loaders may run on the scene-loading worker, which only reads the registry.
  registry.Register<ClipKey>();
  registry.Register<SineMotion>();
  registry.Register<ClipChannel>();
  registry.Register<ClipEvent>();
  registry.Register<AnimationClip>();
  registry.Register<AnimatorParameter>();
  registry.Register<AnimatorState>();
  registry.Register<AnimatorCondition>();
  registry.Register<AnimatorTransition>();
  // The controller loader calls Register for this type again while loading; with the entry made
  // here, that call finds it present.
  registry.Register<AnimatorController>();
  registry.Register<Animator>();
  registry.Register<AnimatorParameterSetter>();
  registry.Register<Animation>();
  RegisterAnimationClipLoader();
  RegisterAnimatorControllerLoader();
}
