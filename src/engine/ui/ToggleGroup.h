#pragma once

#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/UiComponent.h"

class Toggle;

// Keeps at most one of its enabled toggles on (radio buttons). With
// `allowSwitchOff` the one that is on may be clicked off, leaving none on.
class ToggleGroup : public UiComponent {
 public:
  bool allowSwitchOff = false;

  static void Reflect(TypeBuilder<ToggleGroup>& t);
  Kind uiKind() const override { return Kind::Passive; }
  void OnDestroy() override;

  // The toggle that is on, or null.
  Toggle* ActiveToggle() const;

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void TurnOthersOff(const Toggle& on);

  std::vector<Toggle*> toggles_;
};
