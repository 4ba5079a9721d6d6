#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Prefetch.h"

// The liveness token of an object. Types that live inside an object (an
// entity's transform) declare their own overload beside themselves.
inline const std::shared_ptr<bool>& LifeTokenOf(const Object& object) { return object.LifeToken(); }

// A weak handle to an entity, a component, a transform or an asset. It tests false once its
// target is destroyed: the liveness test the game relies on ("== null").
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : target_(other.target_), life_(other.life_) {}

  void Reset(T* target = nullptr) {
    target_ = target;
    life_ = target ? LifeTokenOf(*target) : nullptr;
  }

  T* Get() const { return life_ && *life_ ? target_ : nullptr; }
  // Starts loading the liveness token and the target's first bytes, for a walk over many
  // refs (a dead target's memory is only hinted at, never read).
  void LoadAhead(size_t targetBytes = 128) const {
    PrefetchObject(life_.get());
    PrefetchObject(target_, targetBytes);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  template <class U>
  friend class Ref;
  T* target_ = nullptr;
  std::shared_ptr<bool> life_;
};
