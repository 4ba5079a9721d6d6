#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

// Base of the game's managers: `T::Instance()` returns the copy the loaded scenes
// hold, or creates one on an entity named after T, so a read never comes back
// empty. The slot is a weak handle: a copy destroyed with its scene counts as
// empty and the next read finds or creates the new scene's copy. The slot is
// the current engine's, so a new engine starts with every slot empty.
template <class T>
class Singleton : public Component {
 public:
  static T& Instance() {
    if (Component* live = Slot().Get()) return static_cast<T&>(*live);
    return FindOrCreate();
  }

  // Replaces the slot's content unconditionally.
  static void SetInstance(T* value) { Slot().Reset(value); }

 private:
  static Ref<Component>& Slot() { return Engine::Current().template SingletonSlot<T>(); }

  [[gnu::noinline]] static T& FindOrCreate() {
    T* found = FindObjectOfType<T>();
    // Add runs T's Awake before it returns, so the copy is ready when the caller gets it.
    if (!found) found = CreateEntity(TypeName<T>())->template Add<T>();
    Slot().Reset(found);  // looked up again: T's Awake may have added slots
    return *found;
  }
};
