#pragma once

#include <algorithm>
#include <any>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Entity.h"

// What one destroy pass retired in a scene: the components (those of its entities too)
// and the entities, sorted so a sweep can tell them apart by address alone.
struct RetiredObjects {
  std::vector<Component*> components;
  std::vector<Entity*> entities;
  // Sorts both lists and marks their addresses in the filter; call once all are in.
  void Prepare();
  bool Holds(const Component* c) const {
    return mayHold_[FilterBit(c)] && std::binary_search(components.begin(), components.end(), c);
  }
  bool Holds(const Entity* e) const {
    return mayHold_[FilterBit(e)] && std::binary_search(entities.begin(), entities.end(), e);
  }

 private:
  // One bit per hashed address: a sweep passes most of a scene's objects on one bit test
  // and searches the sorted lists only for the few that share a bit with a retired one.
  static constexpr int kFilterBits = 12;
  static size_t FilterBit(const void* object) {
    // Fibonacci hashing of the address above its allocation alignment.
    constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;
    const uint64_t hashed = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)) >> 4) * kGolden;
    return static_cast<size_t>(hashed >> (64 - kFilterBits));
  }
  std::bitset<size_t{1} << kFilterBits> mayHold_;
};

// A loaded scene: its entities in creation order and the components the frame
// loop dispatches to, one list per tick hook holding only the types that override
// it. Systems may attach data prepared at load (a navmesh).
class Scene {
 public:
  Scene(std::string name, int buildIndex, std::string path = {});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  std::string name;
  int buildIndex;
  std::string path;

  Entity* CreateEntity(std::string entityName, Entity* parent = nullptr);
  const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }
  std::vector<Entity*> RootEntities() const;
  // Every component, in creation order (null where one moved to another scene).
  const std::vector<Component*>& components() const { return components_; }
  // The components whose type overrides `hook`, in creation order.
  const std::vector<Component*>& Ticking(TickHook hook) const { return ticking_[TickSlot(hook)]; }
  // Runs Start for the components gone live and not started since the last call, in
  // the order they went live; ones that go live during the call start in the next.
  void RunPendingStarts();

  // Moves `root` and its subtree into this scene (kept across loads).
  void Adopt(Entity& root);
  // Frees what a destroy pass retired here, reading nothing else of the scene's but its
  // lists of addresses: a crowd's scene drops a bullet without a walk over the crowd.
  void RemoveRetired(const RetiredObjects& retired);
  // Destroys every entity at once with OnDisable/OnDestroy, as unloading does. Entities
  // the hooks create in this scene meanwhile stay in it.
  void DestroyAll();
  // Removes entities that never woke (a failed load) without calling any hook.
  void Discard(const std::vector<Entity*>& neverWoken);
  // Frees everything without calling any hook (a scratch scene used for checks).
  void DiscardSilently();

  template <class T>
  void SetData(std::shared_ptr<T> data) {
    data_[std::type_index(typeid(T))] = std::move(data);
  }
  template <class T>
  T* Data() const {
    auto it = data_.find(std::type_index(typeid(T)));
    return it == data_.end() ? nullptr : std::any_cast<std::shared_ptr<T>>(it->second).get();
  }

 private:
  // Frees every component and entity whose destruction has run (their handles read false),
  // after DestroyAll and Discard have retired the lot.
  void RemoveDestroyed();
  friend class Entity;
  friend class Component;
  static constexpr int kTickSlots = 3;
  static int TickSlot(TickHook hook) { return hook == kTickUpdate ? 0 : hook == kTickFixedUpdate ? 1 : 2; }
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void QueueStart(Component* c) { starting_.push_back(c); }

  std::vector<std::unique_ptr<Entity>> entities_;
  std::vector<Component*> components_;
  std::vector<Component*> ticking_[kTickSlots];
  std::vector<Component*> starting_;
  std::unordered_map<std::type_index, std::any> data_;
};
