#pragma once

#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Entity.h"

// A loaded scene: its entities in creation order and the components the frame
// loop dispatches to. Systems may attach data prepared at load (a navmesh).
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
  std::vector<Component*>& components() { return components_; }

  // Moves `root` and its subtree into this scene (kept across loads).
  void Adopt(Entity& root);
  // Removes what was destroyed this frame; components and entities go in creation order.
  void RemoveDestroyed();
  // Destroys every entity at once with OnDisable/OnDestroy, as unloading does.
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
  friend class Entity;
  void RegisterComponent(Component* c) { components_.push_back(c); }

  std::vector<std::unique_ptr<Entity>> entities_;
  std::vector<Component*> components_;
  std::unordered_map<std::type_index, std::any> data_;
};
