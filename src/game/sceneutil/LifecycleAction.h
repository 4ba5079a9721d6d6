#pragma once

#include "engine/core/Component.h"
#include "game/sceneutil/TargetFunctions.h"

// A component that runs its action at the moment its `TargetFunction` names, each
// time that moment comes. A component being destroyed (or unloaded with its scene)
// does not act on the disabling that goes with it: what it would switch or spawn is
// going too, or would land in the next scene.
class LifecycleAction : public Component {
 public:
  TargetFunctions TargetFunction = TargetFunctions::None;

  void Awake() override { ActAt(TargetFunctions::Created); }
  void OnEnable() override { ActAt(TargetFunctions::Enabled); }
  void Start() override { ActAt(TargetFunctions::FirstFrame); }
  void OnDisable() override {
    if (!destroyQueued()) ActAt(TargetFunctions::Disabled);
  }

 protected:
  virtual void Act() = 0;
  // Whether the action runs at `moment` when it is the chosen one.
  virtual bool ActsAt(TargetFunctions moment) const { return moment != TargetFunctions::None; }

 private:
  void ActAt(TargetFunctions moment) {
    if (TargetFunction == moment && ActsAt(moment)) Act();
  }
};
