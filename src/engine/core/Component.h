#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Entity;
class Transform;
class Collider;
class TypeInfo;
struct PointerEventData;

using RoutineId = uint64_t;

// A behaviour attached to an entity. The engine calls the hooks:
//   Awake, then OnEnable, inside Add/Instantiate/activation, before they return
//     (for scene and prefab loads: once every entity of the load exists and its
//     fields are set);
//   Start once, before the first Update;
//   Update every frame, FixedUpdate every physics step, LateUpdate after Update;
//   OnDisable when the component or its entity's hierarchy is switched off;
//   OnDestroy when it goes; OnApplicationQuit when the application ends.
class Component : public Object {
 public:
  ~Component() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnPointerClick(const PointerEventData& event) {}
  virtual void OnPointerDown(const PointerEventData& event) {}
  virtual void OnPointerUp(const PointerEventData& event) {}

  Entity& entity() const { return *entity_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return activeAndEnabled_; }
  bool destroyQueued() const { return destroyQueued_; }

  template <class T>
  T* Get() const;

  // Starts a routine owned by this component: it runs at once to its first wait
  // and stops when the entity is deactivated or destroyed.
  template <class T>
  RoutineId StartRoutine(BasicRoutine<T> routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // The reflected description of the concrete type (null when unregistered).
  const TypeInfo* typeInfo() const;
  int routineCount() const { return routineCount_; }

 private:
  friend class Entity;
  friend class Scene;
  friend class Engine;
  RoutineId AdoptRoutine(std::unique_ptr<AnyRoutine> routine);

  Entity* entity_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool activeAndEnabled_ = false;
  bool destroyQueued_ = false;
  int routineCount_ = 0;
};

template <class T>
RoutineId Component::StartRoutine(BasicRoutine<T> routine) {
  return AdoptRoutine(std::make_unique<AnyRoutineOf<T>>(std::move(routine)));
}
