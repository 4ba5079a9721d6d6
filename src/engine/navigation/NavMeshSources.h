#pragma once

#include "engine/navigation/NavMeshBakeInput.h"

class Scene;
struct SceneBlueprint;

// Bake input from the active, enabled NavMeshSurface / NavMeshObstacle /
// NavMeshSettings components of a live scene (scenes built in code).
NavMeshBakeInput CollectBakeInput(const Scene& scene);

// The same from a parsed scene file, prefab instances and their overrides
// included, without creating any entity: runs on the scene-loading worker.
// Throws ContentError for a navigation component with bad fields.
NavMeshBakeInput CollectBakeInput(const SceneBlueprint& blueprint);
