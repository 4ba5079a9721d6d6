#pragma once

#include <vector>

#include "game/sceneutil/LifecycleAction.h"

struct ClsEnableDisableGos {
  std::vector<Ref<Entity>> EnableGos;
  std::vector<Ref<Entity>> DisableGos;
  static void Reflect(TypeBuilder<ClsEnableDisableGos>& t);
};

// Activates `EnableGos`, then deactivates `DisableGos` (so an entity in both ends
// inactive), each in order, skipping absent entries.
class EnableDisableGos : public LifecycleAction {
 public:
  ClsEnableDisableGos EnableDisableObjs;
  static void Reflect(TypeBuilder<EnableDisableGos>& t);

 protected:
  void Act() override;
};
