#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Transform.h"

class Scene;

// A thing in a scene: name, tag, layer, active flag, a place in the hierarchy,
// a transform and components. Entities belong to a scene, which owns them.
class Entity : public Object {
 public:
  Entity(Scene& scene, std::string name, uint64_t serial);
  ~Entity() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  uint64_t serial() const { return serial_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  Entity* parent() const { return parent_; }
  const std::vector<Entity*>& children() const { return children_; }
  // Re-parents; with worldPositionStays the world placement is kept, otherwise the
  // local placement is kept (and so the world placement follows the new parent).
  void SetParent(Entity* newParent, bool worldPositionStays = true);
  Entity* Root();
  // Finds a descendant by name, or by a path of names separated by "/".
  Entity* FindChild(std::string_view path) const;
  bool IsChildOf(const Entity& ancestor) const;

  // Adds a component; on an active entity its Awake and OnEnable run before this
  // returns. Null when those hooks destroyed it outside a frame.
  template <class T, class... Args>
  T* Add(Args&&... args);
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* Get() const;
  template <class T>
  std::vector<T*> GetAll() const;
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  bool destroyQueued() const { return destroyQueued_; }
  // Changes whenever the make-up of this entity or of one below it changes: a component
  // added, switched on or off, or going; a child added or removed; activation. A canvas
  // keeps its last layout while the stamp of its entity holds.
  uint64_t structureStamp() const { return structureStamp_; }
  // Starts loading the transform, the flags, the structure stamp and the parent (what a
  // walk over a crowd reads of each entity), ahead of reading them.
  void LoadAhead() const {
    const char* first = reinterpret_cast<const char*>(&transform_);
    PrefetchObject(first, static_cast<size_t>(reinterpret_cast<const char*>(&parent_ + 1) - first));
  }
  // Moves the stamp of this entity and of every one above it.
  void MarkStructureChanged();
  // Runs Awake/OnEnable for components not yet woken; used by the scene and prefab loaders.
  void Wake();

 private:
  friend class Scene;
  friend class Engine;
  Component* Attach(std::unique_ptr<Component> component, uint8_t tickHooks);
  void RefreshActiveState(bool notify);
  void RunAwakeAndEnable(Component& c);

  Scene* scene_;
  uint64_t serial_;
  // From transform_ to parent_: the run LoadAhead loads, so these stay together, in this order.
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  uint64_t structureStamp_ = 0;
  Entity* parent_ = nullptr;
  std::vector<Entity*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* Entity::Add(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...), TickHooksOf<T>()));
}

template <class T>
T* Entity::Get() const {
  for (auto& c : components_) {
    if (c->destroyQueued_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Entity::GetAll() const {
  std::vector<T*> found;
  for (auto& c : components_) {
    if (c->destroyQueued_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  }
  return found;
}

template <class T>
T* Entity::GetInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = Get<T>()) return own;
  for (Entity* child : children_) {
    if (T* found = child->GetInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Entity::GetAllInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy_) return found;
  for (T* own : GetAll<T>()) found.push_back(own);
  for (Entity* child : children_) {
    for (T* t : child->GetAllInChildren<T>(includeInactive)) found.push_back(t);
  }
  return found;
}

template <class T>
T* Entity::GetInParent() const {
  for (const Entity* e = this; e; e = e->parent_) {
    if (T* found = e->Get<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::Get() const {
  return entity_->Get<T>();
}
