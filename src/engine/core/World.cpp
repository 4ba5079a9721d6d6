/*
 * Gives game code free functions over the current engine and its loaded scenes. Finds walk the
 * active scene before the persistent one and pass over entities already queued for destruction.
 */
#include "engine/core/World.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"

Entity* CreateEntity(std::string name, Entity* parent) {
  // A child must live in its parent's scene, which may be the persistent one rather than the
  // active one.
  Scene& scene = parent ? parent->scene() : SceneManager::GetActiveScene();
  return scene.CreateEntity(std::move(name), parent);
}

Entity* Instantiate(const Prefab& prefab, Entity* parent) {
  return InstantiatePrefab(prefab, parent, nullptr, nullptr);
}

Entity* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation, Entity* parent) {
  return InstantiatePrefab(prefab, parent, &position, &rotation);
}

void Destroy(Entity* entity) {
  if (entity) Engine::Current().QueueDestroy(*entity);
}

void Destroy(Component* component) {
  if (component) Engine::Current().QueueDestroy(*component);
}

void DontDestroyOnLoad(Entity* entity) {
  if (!entity) return;
  // Hands over the root, so calling this on a child keeps the hierarchy it belongs to.
  SceneManager::PersistentScene().Adopt(*entity->Root());
}

Entity* FindEntity(std::string_view name) {
  Entity* found = nullptr;
  ForEachLoadedEntity([&](Entity& e) {
    // The first match wins, but the walk cannot stop early, so each call visits every loaded
    // entity.
    if (!found && e.activeInHierarchy() && e.name == name) found = &e;
  });
  return found;
}

Entity* FindWithTag(std::string_view tag) {
  Entity* found = nullptr;
  ForEachLoadedEntity([&](Entity& e) {
    if (!found && e.activeInHierarchy() && e.tag == tag) found = &e;
  });
  return found;
}

std::vector<Entity*> FindEntitiesWithTag(std::string_view tag) {
  std::vector<Entity*> found;
  ForEachLoadedEntity([&](Entity& e) {
    if (e.activeInHierarchy() && e.tag == tag) found.push_back(&e);
  });
  return found;
}
