#pragma once

#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/sceneutil/LifecycleAction.h"

// Spawns each template of `Prefabs`, in order, and applies the lighting its copy
// carries (the copy's `LightingSnapshot`, alone) at creation, enabling or the first
// frame; the disabling moment never acts. Templates must be present and carry a
// snapshot: an absent template or a copy without one is logged and skipped.
class InstantiateLightmapPrefab : public LifecycleAction {
 public:
  std::vector<std::shared_ptr<Prefab>> Prefabs;
  InstantiateLightmapPrefab() { TargetFunction = TargetFunctions::FirstFrame; }
  static void Reflect(TypeBuilder<InstantiateLightmapPrefab>& t);

 protected:
  void Act() override;
  bool ActsAt(TargetFunctions moment) const override {
    return moment != TargetFunctions::None && moment != TargetFunctions::Disabled;
  }
};
