/*
 * Hands routines that no component owns to the current engine, tied to the active scene or, when
 * kept, to none.
 */
#include "engine/core/Routines.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace Routines {

RoutineId Adopt(std::unique_ptr<AnyRoutine> routine, RoutineScope scope) {
  Scene* scene = scope == RoutineScope::Kept ? nullptr : &SceneManager::GetActiveScene();
  return Engine::Current().ScheduleUnowned(scene, std::move(routine));
}

void Stop(RoutineId id) {
  // Id 0 names no routine.
  if (id != 0) Engine::Current().StopUnowned(id);
}

bool IsRunning(RoutineId id) { return id != 0 && Engine::Current().IsUnownedRunning(id); }

}  // namespace Routines
