/*
 * Forwards each static clock call to the TimeState of whichever engine is current at the moment of
 * the call, so no clock value is kept here. The setters store what they are given without
 * clamping, so range checks belong to the caller.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace {
// Returns a reference so that the setters below write into the engine's own clock.
TimeState& State() { return Engine::Current().time(); }
}  // namespace

float Time::time() { return State().time; }
float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledTime() { return State().unscaledTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::realtimeSinceStartup() { return State().realtimeSinceStartup; }
float Time::timeScale() { return State().timeScale; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::fixedTime() { return State().fixedTime; }
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
int64_t Time::frameCount() { return State().frameCount; }

void Time::SetTimeScale(float scale) { State().timeScale = scale; }
void Time::SetFixedDeltaTime(float seconds) { State().fixedDeltaTime = seconds; }
void Time::SetMaximumDeltaTime(float seconds) { State().maximumDeltaTime = seconds; }
