/*
 * Adds direct weapon keys to the switch button. The base Update runs first because it refreshes
 * live(); then a slot key whose weapon is not in hand taps the control.
 */
#include "kits/controls/SwitchControl.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "kits/fps/WeaponSwitcher.h"

void SwitchControl::Reflect(TypeBuilder<SwitchControl>& t) {
  t.Base<ScreenControl>()
      .Field("slotKeys", &SwitchControl::slotKeys)
      .Field("firstKeySlot", &SwitchControl::firstKeySlot)
      .Field("switcher", &SwitchControl::switcher);
}

void SwitchControl::Start() {
  if (!switcher) switcher = FindObjectOfType<WeaponSwitcher>();
}

void SwitchControl::Update() {
  ScreenControl::Update();
  const WeaponSwitcher* weapons = switcher.Get();
  if (!live() || !weapons) return;
  for (size_t i = 0; i < slotKeys.size(); ++i) {
    // With `firstKeySlot` 0 and slot 1 in hand, the first key taps and the second does nothing.
    if (Input::GetKeyDown(slotKeys[i]) && weapons->activeIndex() != firstKeySlot + static_cast<int>(i)) {
      Tap();
      return;
    }
  }
}
