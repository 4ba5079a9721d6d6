#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

class Prefab;

// Scene-wide operations: creating, copying, destroying and finding entities and
// components across every loaded scene, in a stable creation order.
Entity* CreateEntity(std::string name, Entity* parent = nullptr);
// Null when the copy's own Awake/OnEnable destroyed it outside a frame.
Entity* Instantiate(const Prefab& prefab, Entity* parent = nullptr);
Entity* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                    Entity* parent = nullptr);
// Deferred to the end of the frame (at once outside a frame): OnDisable and OnDestroy run
// then and handles read false from then on; finds skip the entity at once.
void Destroy(Entity* entity);
void Destroy(Component* component);
void DontDestroyOnLoad(Entity* entity);

Entity* FindEntity(std::string_view name);  // active entities only
Entity* FindWithTag(std::string_view tag);
std::vector<Entity*> FindEntitiesWithTag(std::string_view tag);

// Visits every entity of the loaded scenes in creation order.
template <class F>
void ForEachLoadedEntity(F&& visit) {
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (auto& e : scene->entities()) {
      if (!e->destroyQueued()) visit(*e);
    }
  }
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (auto& e : scene->entities()) {
      if (e->destroyQueued() || (!includeInactive && !e->activeInHierarchy())) continue;
      if (T* found = e->template Get<T>()) return found;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  ForEachLoadedEntity([&](Entity& e) {
    if (!includeInactive && !e.activeInHierarchy()) return;
    for (T* t : e.GetAll<T>()) found.push_back(t);
  });
  return found;
}
