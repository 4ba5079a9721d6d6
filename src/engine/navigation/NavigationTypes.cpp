/*
 * Connects navigation to the component registry and to scene loading. Installing adds a preparer
 * that bakes a navmesh from a scene blueprint; the mesh then travels to the live scene inside an
 * activation callback stored on that blueprint.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManagerState.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavMeshSources.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"

namespace {

void RegisterComponents() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<NavMeshSurface>();
  registry.Register<NavMeshObstacle>();
  registry.Register<NavMeshSettings>();
  registry.Register<NavMeshAgent>();
}

// Runs on whichever thread prepares the scene; touches no engine state.
void BakeBlueprint(SceneBlueprint& blueprint) {
  std::shared_ptr<NavMeshData> mesh = BakeNavMesh(CollectBakeInput(blueprint));
  // Without a mesh no callback is queued, so the scene gets no navmesh data from here.
  if (!mesh) return;
  // The callback holds its own shared_ptr, which keeps the mesh alive between preparation and
  // activation.
  blueprint.onActivate.push_back([mesh](Scene& scene) { scene.SetData<NavMeshData>(mesh); });
}

}  // namespace

void RegisterNavigationTypes() {
  RegisterComponents();
  if (Engine::HasCurrent()) InstallNavigation(Engine::Current());
}

void InstallNavigation(Engine& engine) {
  RegisterComponents();
  NavigationSystem& system = engine.System<NavigationSystem>();
  if (system.installed_) return;
  // Guards AddPreparer: a second preparer would bake each blueprint twice.
  system.installed_ = true;
  engine.sceneState().AddPreparer(BakeBlueprint);
}
