#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The engine's own routine scheduler, for routines no component owns: they run on
// game time like a component's routines (at once to their first wait, then once per
// frame after Update) but survive the deactivation and destruction of whatever
// started them. One started plainly ends when the scene that was active at its start
// unloads; one started kept runs until it finishes or is stopped.
//
// A routine written as a member function reads its object after each wait: it must
// hold a `Ref` to that object and test it, since nothing stops it when the object goes.
enum class RoutineScope { ActiveScene, Kept };

namespace Routines {

RoutineId Adopt(std::unique_ptr<AnyRoutine> routine, RoutineScope scope);

// Returns 0 when the routine ended before its first wait.
template <class T>
RoutineId Start(BasicRoutine<T> routine, RoutineScope scope = RoutineScope::ActiveScene) {
  return Adopt(std::make_unique<AnyRoutineOf<T>>(std::move(routine)), scope);
}
void Stop(RoutineId id);
bool IsRunning(RoutineId id);

}  // namespace Routines
