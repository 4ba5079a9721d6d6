#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

// Base of the game's managers: `T::Instance()` returns the copy the loaded scenes
// hold, or creates one on an entity named after T, so a read never comes back
// empty. The slot is a weak handle: a copy destroyed with its scene counts as
// empty and the next read finds or creates the new scene's copy.
template <class T>
class Singleton : public Component {
 public:
  static T& Instance() {
    if (T* live = instance_.Get()) return *live;
    return FindOrCreate();
  }

  // Replaces the slot's content unconditionally.
  static void SetInstance(T* value) { instance_.Reset(value); }

 private:
  [[gnu::noinline]] static T& FindOrCreate() {
    instance_.Reset(FindObjectOfType<T>());
    // Add runs T's Awake before it returns, so the copy is ready when the caller gets it.
    if (!instance_) instance_.Reset(CreateEntity(TypeName<T>())->template Add<T>());
    return *instance_.Get();
  }

  static inline Ref<T> instance_;
};
