/*
 * Gathers navmesh bake input from a live scene in one walk over its entities and their components,
 * passing over what is inactive, disabled or queued for destruction. Surfaces and obstacles go in
 * with their entity's world matrix as it stands at the call.
 */
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSources.h"
#include "engine/navigation/NavMeshSurface.h"

NavMeshBakeInput CollectBakeInput(const Scene& scene) {
  NavMeshBakeInput input;
  bool settingsFound = false;
  for (const auto& entity : scene.entities()) {
    if (entity->destroyQueued() || !entity->activeInHierarchy()) continue;
    for (const auto& component : entity->components()) {
      if (!component->enabled() || component->destroyQueued()) continue;
      if (auto* surface = dynamic_cast<const NavMeshSurface*>(component.get())) {
        input.AddSurface(*surface, entity->transform().LocalToWorldMatrix(), entity->name);
      } else if (auto* obstacle = dynamic_cast<const NavMeshObstacle*>(component.get())) {
        input.AddObstacle(*obstacle, entity->transform().LocalToWorldMatrix());
      } else if (auto* settings = dynamic_cast<const NavMeshSettings*>(component.get()); settings && !settingsFound) {
        // The first usable settings component in entity order wins; later ones are ignored.
        input.settings = settings->BakeSettings();
        settingsFound = true;
      }
    }
  }
  return input;
}
