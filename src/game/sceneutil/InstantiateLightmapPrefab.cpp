/*
 * Spawns the listed templates one at a time and applies the lighting of each copy before the next
 * is spawned, so the snapshot applied last is that of the last usable template.
 */
#include "game/sceneutil/InstantiateLightmapPrefab.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/sceneutil/LightingHolder.h"
#include "kits/lighting/LightingSnapshot.h"

void InstantiateLightmapPrefab::Reflect(TypeBuilder<InstantiateLightmapPrefab>& t) {
  t.Field("Prefabs", &InstantiateLightmapPrefab::Prefabs)
      .Field<TargetFunctions>("TargetFunction", &InstantiateLightmapPrefab::TargetFunction);
}

void InstantiateLightmapPrefab::Act() {
  // Iterating over a copy keeps the loop valid if something a spawn runs changes Prefabs.
  const std::vector<std::shared_ptr<Prefab>> templates = Prefabs;
  for (size_t i = 0; i < templates.size(); ++i) {
    if (!templates[i]) {
      Log::Error("InstantiateLightmapPrefab on \"" + entity().name + "\": Prefabs/" + std::to_string(i) +
                 " is not set");
      continue;
    }
    Entity* copy = Instantiate(*templates[i]);
    if (!copy) continue;
    if (LightingSnapshot* holder = HolderOf(*copy, *templates[i])) holder->Apply();
  }
}
