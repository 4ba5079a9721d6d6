/*
 * Delivers a clip event to an entity by looking its operation up in each active component's
 * reflected type and invoking it there. Several components may receive the same event.
 */
#include "engine/animation/AnimationEvents.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

void InvokeAnimationEvent(Entity& entity, const AnimationClip& clip, const ClipEvent& event) {
  const SceneArgument argument = event.text.empty() ? SceneArgument(event.argument) : SceneArgument(event.text);
  bool received = false;
  // By index and re-checked: a receiver may add components to the entity.
  for (size_t i = 0; i < entity.components().size(); ++i) {
    Component* c = entity.components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    const TypeInfo* type = c->typeInfo();
    const OperationInfo* op = type ? type->FindOperation(event.operation) : nullptr;
    if (!op) continue;
    op->invoke(c, argument);
    // Skipped components do not count: if the only one offering the operation is disabled, the
    // error below is logged.
    received = true;
  }
  if (!received) {
    Log::Error("Animation event \"" + event.operation + "\" of clip \"" + clip.name + "\" has no receiver on \"" +
               entity.name + "\"");
  }
}
