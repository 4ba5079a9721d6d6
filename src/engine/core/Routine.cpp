/*
 * Records what a coroutine waits for and resumes it once that is over. Awaiting one of the wait
 * types goes through an await_transform overload, which fills `wait` and suspends. A later Tick
 * tests `wait` and resumes the coroutine, which runs on to its next wait or its end.
 */
#include "engine/core/Routine.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

double RealNow() { return Time::realtimeSinceStartup(); }
double ScaledNow() { return Time::time(); }

// The frame stamp makes a WaitSeconds{0} begun in frame 10 resume in frame 11 at the earliest.
RoutineWait MakeWait(RoutineWait::Kind kind) {
  RoutineWait w;
  w.kind = kind;
  w.frame = Time::frameCount();
  return w;
}

}  // namespace

// The exception stops here: the coroutine goes on to final_suspend, which sets `done`, so Tick
// reports it finished.
void RoutinePromiseBase::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed");
  }
}

std::suspend_always RoutinePromiseBase::await_transform(WaitSeconds w) {
  wait = MakeWait(RoutineWait::Kind::ScaledTime);
  wait.until = ScaledNow() + w.seconds;
  return {};
}

std::suspend_always RoutinePromiseBase::await_transform(WaitRealSeconds w) {
  wait = MakeWait(RoutineWait::Kind::RealTime);
  wait.until = RealNow() + w.seconds;
  return {};
}

std::suspend_always RoutinePromiseBase::await_transform(NextFrame) {
  wait = MakeWait(RoutineWait::Kind::Frame);
  return {};
}

std::suspend_always RoutinePromiseBase::await_transform(WaitUntil w) {
  wait = MakeWait(RoutineWait::Kind::Predicate);
  wait.predicate = std::move(w.predicate);
  return {};
}

bool RoutinePromiseBase::Tick() {
  if (done) return true;
  bool ready = false;
  switch (wait.kind) {
    case RoutineWait::Kind::None: ready = true; break;
    case RoutineWait::Kind::Frame: ready = Time::frameCount() > wait.frame; break;
    case RoutineWait::Kind::ScaledTime: ready = Time::frameCount() > wait.frame && ScaledNow() >= wait.until; break;
    case RoutineWait::Kind::RealTime: ready = Time::frameCount() > wait.frame && RealNow() >= wait.until; break;
    case RoutineWait::Kind::Predicate: ready = !wait.predicate || wait.predicate(); break;
    // A child that ends in this Tick lets its parent go on within the same call.
    case RoutineWait::Kind::Child: ready = wait.child->Tick(); break;
  }
  if (!ready) return false;
  // Must come before resume, which may store the next wait here.
  wait = RoutineWait{};
  self.resume();
  return done;
}
