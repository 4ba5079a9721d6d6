/*
 * Finds a spawned copy's lighting and, when there is none, logs the path of its template.
 */
#include "game/sceneutil/LightingHolder.h"

#include "engine/core/Log.h"

LightingSnapshot* HolderOf(Entity& copy, const Prefab& prefab) {
  auto* holder = copy.GetInChildren<LightingSnapshot>(true);
  if (!holder) Log::Error("Template " + prefab.path + " carries no LightingSnapshot; its lighting is not applied");
  return holder;
}
