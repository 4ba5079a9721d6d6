#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"
#include "kits/lighting/LightingSnapshot.h"

// On its first frame: spawns `GoToInstantiate`, adds the copy's lighting holder to
// `Loaders` and applies every holder of `Loaders` together, in order. The template
// must be present (logged when not).
class PrefabInstantiate : public Component {
 public:
  std::shared_ptr<Prefab> GoToInstantiate;
  std::vector<Ref<LightingSnapshot>> Loaders;

  void Start() override;
  // Kept for scenes that call it; it does nothing and is no per-frame hook.
  void zUpdate() {}
  static void Reflect(TypeBuilder<PrefabInstantiate>& t);
};
