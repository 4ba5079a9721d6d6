#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class FpsWeapon;
struct RaycastHit;

// What a game adds to a weapon's hit handling. For each shot that hits, the weapon
// shows its own impact effect, then calls HandleHit on every enabled handler on its own
// entity, in component order (the order the scene file lists them).
class WeaponHitHandler : public Component {
 public:
  static void Reflect(TypeBuilder<WeaponHitHandler>&) {}
  virtual void HandleHit(const RaycastHit& hit, FpsWeapon& weapon) = 0;
};
