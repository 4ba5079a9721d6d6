#pragma once

#include <string_view>
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

// Like Singleton<T>, for managers whose holder entity is reused by name and can be
// filed under a named parent entity. The slot is emptied when the application
// quits, so that shutting down does not bring back a copy through a stale slot.
// The slot is the current engine's, so a new engine starts with it empty.
template <class T>
class GenericSingleton : public Component {
 public:
  static T& Instance() {
    if (Component* live = Slot().Get()) return static_cast<T&>(*live);
    return FindOrCreate();
  }

  // Files this component's entity under the entity named `parentGOName` (made at
  // the scene root when there is none), keeping its world placement. An empty
  // name does nothing.
  void SetParent(std::string_view parentGOName) {
    if (parentGOName.empty()) return;
    Entity* parent = FindEntity(parentGOName);
    if (!parent) parent = CreateEntity(std::string(parentGOName));
    entity().SetParent(parent, true);
    Log::Info("Parent is " + std::string(parentGOName));
  }

  // A subclass that handles the quit itself calls this too.
  void OnApplicationQuit() override { Slot().Reset(); }

 private:
  static Ref<Component>& Slot() { return Engine::Current().template SingletonSlot<T>(); }

  [[gnu::noinline]] static T& FindOrCreate() {
    T* found = FindObjectOfType<T>();
    if (!found) {
      Entity* holder = FindEntity(TypeName<T>());
      if (!holder) holder = CreateEntity(TypeName<T>());
      found = holder->template Add<T>();
    }
    Slot().Reset(found);  // looked up again: T's Awake may have added slots
    return *found;
  }
};
