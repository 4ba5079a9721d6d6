/*
 * Routes a destroy request to the overload for entities or components, at once or after a routine
 * has waited.
 */
#include "engine/core/Object.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routines.h"
#include "engine/core/World.h"

namespace {

void DestroyNow(Object* object) {
  if (auto* entity = dynamic_cast<Entity*>(object)) return ::Destroy(entity);
  if (auto* component = dynamic_cast<Component*>(object)) return ::Destroy(component);
  Log::Error("Destroy: only entities and components can be destroyed");
}

Routine DestroyLater(Ref<Object> target, float delaySeconds) {
  co_await WaitSeconds{delaySeconds};
  // The target may have gone during the wait, so the handle is tested again.
  if (target) DestroyNow(target.Get());
}

}  // namespace

void Object::Destroy(Object* object, float delaySeconds) {
  if (!object || !object->IsAlive()) return;
  // Written as a negation so that NaN also counts as no delay.
  if (!(delaySeconds > 0.0f)) return DestroyNow(object);
  Routines::Start(DestroyLater(Ref<Object>(object), delaySeconds), RoutineScope::Kept);
}
