#pragma once

#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/sceneutil/LifecycleAction.h"

// Spawns an active copy of every present template of `GosToInstantiate`, in order,
// each time its moment comes.
class InstantiateGos : public LifecycleAction {
 public:
  std::vector<std::shared_ptr<Prefab>> GosToInstantiate;
  static void Reflect(TypeBuilder<InstantiateGos>& t);

 protected:
  void Act() override;
};
