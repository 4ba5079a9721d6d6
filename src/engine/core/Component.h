#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Entity;
class Transform;
class Collider;
class TypeInfo;
struct PointerEventData;

using RoutineId = uint64_t;

// The per-frame hooks a component type uses; the scene dispatches each one only to
// the types that override it, so a type without an Update costs nothing per frame.
// The trigger callbacks count as one hook: physics calls them only on the types that
// override any of them.
enum TickHook : uint8_t {
  kTickUpdate = 1 << 0,
  kTickFixedUpdate = 1 << 1,
  kTickLateUpdate = 1 << 2,
  kTickTriggers = 1 << 3,
  kTickAll = kTickUpdate | kTickFixedUpdate | kTickLateUpdate | kTickTriggers,
};

// A behaviour attached to an entity. Whatever a hook does to the world (create,
// destroy, activate, load a scene) is safe: passes that walk entities finish first,
// then destruction and scene changes queued by their hooks run (outside a frame,
// once the outermost pass ends; inside one, at the end of the frame).
class Component : public Object {
 public:
  ~Component() override;

  // Once, inside Add/Instantiate/activation before they return (loads: once every
  // entity of the load exists with its fields and references set). The entity and
  // its earlier components are there; may create, destroy and load.
  virtual void Awake() {}
  // Each time the component goes live (after Awake, and on re-enable/re-activation).
  // May create, destroy and load.
  virtual void OnEnable() {}
  // Once, before the first FixedUpdate or Update; every object woken so far has had
  // its Awake. May create, destroy and load.
  virtual void Start() {}
  // Every frame while live; objects created here get their first Update next frame.
  virtual void Update() {}
  // Every physics step while live, before the physics world steps.
  virtual void FixedUpdate() {}
  // Every frame after Update, routines and the engine's post-update systems.
  virtual void LateUpdate() {}
  // When the component, its entity's hierarchy, or the whole object is switched off
  // or goes; the entity is still whole. May create, destroy and load.
  virtual void OnDisable() {}
  // When it goes (destroyed, or its scene unloads), after OnDisable, only if it woke.
  // Its entity and siblings still exist; what it creates or destroys is handled
  // once the running destroy pass ends, a scene it loads once the change finishes.
  virtual void OnDestroy() {}
  // Once when the application ends, before the scenes unload; every object exists.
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
  uint8_t tickHooks() const { return tickHooks_; }

 private:
  friend class Entity;
  friend class Scene;
  friend class Engine;
  RoutineId AdoptRoutine(std::unique_ptr<AnyRoutine> routine);
  // Goes live and runs OnEnable; a first time also lines it up for Start.
  void SwitchOn();
  // Stops being live and runs OnDisable.
  void SwitchOff();

  Entity* entity_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool activeAndEnabled_ = false;
  bool destroyQueued_ = false;
  uint8_t tickHooks_ = kTickAll;  // narrowed where the concrete type is known
  int routineCount_ = 0;
};

namespace tick_detail {
// True when T leaves the hook as Component's own: `&T::Update` then names Component's
// member. An override (or a name the check cannot see) counts as used.
template <class T>
concept InheritsUpdate = std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
concept InheritsFixedUpdate = std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <class T>
concept InheritsLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
using TriggerMember = void (Component::*)(Collider&);
template <class T>
concept InheritsTriggers = std::is_same_v<decltype(&T::OnTriggerEnter), TriggerMember> &&
                           std::is_same_v<decltype(&T::OnTriggerStay), TriggerMember> &&
                           std::is_same_v<decltype(&T::OnTriggerExit), TriggerMember>;
}  // namespace tick_detail

template <class T>
constexpr uint8_t TickHooksOf() {
  return (tick_detail::InheritsUpdate<T> ? 0 : kTickUpdate) |
         (tick_detail::InheritsFixedUpdate<T> ? 0 : kTickFixedUpdate) |
         (tick_detail::InheritsLateUpdate<T> ? 0 : kTickLateUpdate) |
         (tick_detail::InheritsTriggers<T> ? 0 : kTickTriggers);
}

template <class T>
RoutineId Component::StartRoutine(BasicRoutine<T> routine) {
  return AdoptRoutine(std::make_unique<AnyRoutineOf<T>>(std::move(routine)));
}
