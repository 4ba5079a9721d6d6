#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

class FpsWeapon;

// The player's weapons in switch order. Exactly the weapon in the active slot is active;
// the others are deactivated. Slots count from 0 and a slot may be empty (no weapon in
// hand), so a rig may leave slot 0 empty and number its weapons from 1. The first frame
// activates `startSlot` unless a switch came first.
// Scene form: {"type": "WeaponSwitcher", "slots": [null, {"ref": "sniper"}, {"ref": "rifle"}], "startSlot": 1}
class WeaponSwitcher : public Component {
 public:
  std::vector<Ref<Entity>> slots;
  int startSlot = 0;

  static void Reflect(TypeBuilder<WeaponSwitcher>& t);
  void Start() override;

  // Activates slot `index` and deactivates every other; an index outside the slots is
  // refused with a log line and changes nothing.
  void SwitchTo(int index);
  // The next (previous) slot that holds a weapon, wrapping round.
  void Next();
  void Previous();
  // Fire and reload the weapon in hand (for scene events: a fire button, a reload key).
  void Fire();
  void Reload();

  // The active slot; before the first frame and any switch, `startSlot`.
  int activeIndex() const { return active_ >= 0 ? active_ : startSlot; }
  Entity* activeSlot() const;
  FpsWeapon* activeWeapon() const;
  // The weapon component of the entity in slot `index` (null when empty or out of range).
  FpsWeapon* WeaponAt(int index) const;

 private:
  void Step(int direction);
  int active_ = -1;
};
