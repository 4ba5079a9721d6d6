#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

// For components that live on across scene loads and exist once: every scene brings its
// own copy, and the copy kept from an earlier scene is the one that stays, so what it drew
// at the start of the run carries on. The other copies' entities are removed. True when
// `self` is the copy that stays.
template <class T>
bool KeepFirstCopy(T& self) {
  std::vector<T*> copies;
  const auto collect = [&copies](const Scene& scene) {
    for (const auto& e : scene.entities()) {
      if (e->destroyQueued()) continue;
      for (T* copy : e->template GetAll<T>()) copies.push_back(copy);
    }
  };
  const Scene& persistent = SceneManager::PersistentScene();
  collect(persistent);
  for (const Scene* scene : SceneManager::LoadedScenes()) {
    if (scene != &persistent) collect(*scene);
  }
  for (size_t i = 1; i < copies.size(); ++i) Destroy(&copies[i]->entity());
  return !copies.empty() && copies.front() == &self;
}
