/*
 * Switches components on and off, keeping the live flag in step with the hooks, and passes their
 * routines to the current engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/HookPass.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"

Component::~Component() {
  if (routineCount_ > 0 && Engine::HasCurrent()) Engine::Current().StopRoutines(*this, 0);
}

Transform& Component::transform() const { return entity_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Until the component is awake and its entity active, only the flag changes.
  if (!awake_ || destroyQueued_ || !entity_->activeInHierarchy()) return;
  // Outside a frame, holds back destruction queued by the hook until it has returned.
  HookPass pass;
  if (enabled && !activeAndEnabled_) {
    SwitchOn();
  } else if (!enabled && activeAndEnabled_) {
    SwitchOff();
  }
}

void Component::SwitchOn() {
  activeAndEnabled_ = true;
  entity_->MarkStructureChanged();
  if (!started_) entity_->scene().QueueStart(this);
  OnEnable();
}

void Component::SwitchOff() {
  activeAndEnabled_ = false;
  entity_->MarkStructureChanged();
  OnDisable();
}

RoutineId Component::AdoptRoutine(std::unique_ptr<AnyRoutine> routine) {
  // Refused routines are freed without running; 0 is never a valid id, and StopRoutines takes it
  // to mean all.
  if (!entity_->activeInHierarchy() || destroyQueued_) return 0;
  return Engine::Current().Schedule(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  if (id != 0 && routineCount_ > 0) Engine::Current().StopRoutines(*this, id);
}

void Component::StopAllRoutines() {
  if (routineCount_ > 0) Engine::Current().StopRoutines(*this, 0);
}

const TypeInfo* Component::typeInfo() const { return TypeRegistry::Get().Find(std::type_index(typeid(*this))); }
