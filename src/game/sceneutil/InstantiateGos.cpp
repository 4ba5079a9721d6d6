/*
 * Spawns its templates from a copy of the list, so hooks run by a spawned entity can change the
 * original without upsetting the loop.
 */
#include "game/sceneutil/InstantiateGos.h"

#include "engine/core/World.h"

void InstantiateGos::Reflect(TypeBuilder<InstantiateGos>& t) {
  t.Field("GosToInstantiate", &InstantiateGos::GosToInstantiate)
      .Field<TargetFunctions>("TargetFunction", &InstantiateGos::TargetFunction);
}

void InstantiateGos::Act() {
  const std::vector<std::shared_ptr<Prefab>> templates = GosToInstantiate;
  for (const auto& prefab : templates) {
    if (!prefab) continue;
    if (Entity* copy = Instantiate(*prefab)) copy->SetActive(true);
  }
}
