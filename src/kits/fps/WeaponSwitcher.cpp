/*
 * Turns a slot number into which weapon entity is active. Start, Next, Previous and scene events
 * all go through SwitchTo, the one place that changes `active_`. Fire and Reload pass the call to
 * the FpsWeapon in the active slot and do nothing when there is none.
 */
#include "kits/fps/WeaponSwitcher.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "kits/fps/FpsWeapon.h"

void WeaponSwitcher::Reflect(TypeBuilder<WeaponSwitcher>& t) {
  t.Field("slots", &WeaponSwitcher::slots)
      .Field("startSlot", &WeaponSwitcher::startSlot)
      .Operation("SwitchTo", &WeaponSwitcher::SwitchTo)
      .Operation("Next", &WeaponSwitcher::Next)
      .Operation("Previous", &WeaponSwitcher::Previous)
      .Operation("Fire", &WeaponSwitcher::Fire)
      .Operation("Reload", &WeaponSwitcher::Reload);
}

void WeaponSwitcher::Start() {
  // A switch made before Start has already set `active_` and is kept.
  if (active_ < 0) SwitchTo(startSlot);
}

void WeaponSwitcher::SwitchTo(int index) {
  if (index < 0 || index >= static_cast<int>(slots.size())) {
    Log::Error("WeaponSwitcher: no weapon slot " + std::to_string(index) + " (the rig has " +
               std::to_string(slots.size()) + ")");
    return;
  }
  active_ = index;
  // Deactivate first, so the weapon going away lets go of the view before the new one takes it.
  for (size_t i = 0; i < slots.size(); ++i) {
    // The chosen slot is skipped, so switching to the weapon already in hand does not disable it
    // and its reload is not lost.
    if (Entity* weapon = slots[i].Get(); weapon && static_cast<int>(i) != index) weapon->SetActive(false);
  }
  // Choosing an empty slot is valid and leaves no weapon in hand.
  if (Entity* weapon = slots[index].Get()) weapon->SetActive(true);
}

void WeaponSwitcher::Next() { Step(1); }
void WeaponSwitcher::Previous() { Step(-1); }

void WeaponSwitcher::Step(int direction) {
  const int count = static_cast<int>(slots.size());
  // Stops short of a full round, so the active slot is never tried and nothing happens when no
  // other slot is filled.
  for (int step = 1; step < count; ++step) {
    // In C++ the remainder of a negative number is negative, hence the added `count`: from slot 0
    // of 4, one step back is -1, which becomes 3.
    const int index = ((activeIndex() + direction * step) % count + count) % count;
    if (slots[index]) {
      SwitchTo(index);
      return;
    }
  }
}

void WeaponSwitcher::Fire() {
  if (FpsWeapon* weapon = activeWeapon()) weapon->Fire();
}

void WeaponSwitcher::Reload() {
  if (FpsWeapon* weapon = activeWeapon()) weapon->Reload();
}

Entity* WeaponSwitcher::activeSlot() const {
  const int index = activeIndex();
  // The range check matters before the first switch, when activeIndex returns `startSlot` as the
  // scene gave it.
  return index >= 0 && index < static_cast<int>(slots.size()) ? slots[index].Get() : nullptr;
}

FpsWeapon* WeaponSwitcher::activeWeapon() const { return WeaponAt(activeIndex()); }

FpsWeapon* WeaponSwitcher::WeaponAt(int index) const {
  if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
  Entity* weapon = slots[index].Get();
  return weapon ? weapon->Get<FpsWeapon>() : nullptr;
}
