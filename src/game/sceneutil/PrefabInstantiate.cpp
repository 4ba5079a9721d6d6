/*
 * Spawns one template and applies its lighting in a single call together with the holders already
 * listed in Loaders.
 */
#include "game/sceneutil/PrefabInstantiate.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/sceneutil/LightingHolder.h"

void PrefabInstantiate::Reflect(TypeBuilder<PrefabInstantiate>& t) {
  t.Field("GoToInstantiate", &PrefabInstantiate::GoToInstantiate)
      .Field("Loaders", &PrefabInstantiate::Loaders)
      .Operation("zUpdate", &PrefabInstantiate::zUpdate);
}

void PrefabInstantiate::Start() {
  if (!GoToInstantiate) {
    Log::Error("PrefabInstantiate on \"" + entity().name + "\": GoToInstantiate is not set");
    return;
  }
  Entity* copy = Instantiate(*GoToInstantiate);
  if (!copy) return;
  // The copy's holder goes last: with two Loaders already set it is the third passed on. A copy
  // without one still lets the others apply.
  if (LightingSnapshot* holder = HolderOf(*copy, *GoToInstantiate)) Loaders.emplace_back(holder);
  std::vector<LightingSnapshot*> holders;
  for (LightingSnapshot* holder : Loaders) holders.push_back(holder);
  LightingSnapshot::ApplyAll(holders);
}
