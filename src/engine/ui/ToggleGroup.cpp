/*
 * Holds unowned pointers to the enabled toggles: Register and Unregister keep the list free of
 * duplicates, and TurnOthersOff clears the rest when one turns on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void ToggleGroup::OnDestroy() { toggles_.clear(); }

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* toggle : toggles_) {
    if (toggle->isOn()) return toggle;
  }
  return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
  // When two toggles start on, the one registered later wins.
  if (toggle.isOn()) TurnOthersOff(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, &toggle); }

// A listener of a toggle turned off may change the group: walk a copy.
void ToggleGroup::TurnOthersOff(const Toggle& on) {
  const std::vector<Toggle*> members = toggles_;
  for (Toggle* toggle : members) {
    // Checking the live list first means a toggle that left during the walk is not touched.
    if (toggle != &on && std::find(toggles_.begin(), toggles_.end(), toggle) != toggles_.end()) toggle->SetIsOn(false);
  }
}
