#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

class WeaponSwitcher;

// On the weapon holder under the camera: poses the weapon in hand. Zoomed, the holder
// moves by `aimOffset` (the sights to the eye); a reload dips the weapon down and tilts it
// by `reloadDip`/`reloadTilt`, holds, and brings it back as the reload ends; a newly drawn
// weapon rises from the same dip over `drawTime`; each shot pushes it back by `kickBack`.
// Unzoomed, the weapon sways gently by the held weapon's idle sway. `reloading` mirrors the
// held weapon's reload, for whoever hides a scope meanwhile.
class Ironsights : public Component {
 public:
  bool reloading = false;
  Ref<WeaponSwitcher> switcher;  // by default the one above the holder
  glm::vec3 aimOffset{0.0f, 0.0f, 0.0f};
  float aimSpeed = 12.0f;       // 1/s
  float reloadDip = 0.22f;      // metres down at the bottom of a reload
  float reloadTilt = 35.0f;     // degrees the muzzle drops meanwhile
  float drawTime = 0.3f;        // seconds a drawn weapon takes to rise
  float kickBack = 0.04f;       // metres a shot pushes the weapon back
  float kickRecovery = 10.0f;   // 1/s
  float swayDistance = 0.004f;  // metres of idle sway per unit of the weapon's sway

  static void Reflect(TypeBuilder<Ironsights>& t);
  void Awake() override;
  void LateUpdate() override;

  // A shot went off: the weapon jolts back.
  void Kick() { kick_ = 1.0f; }
  // 0 at rest, 1 at the bottom of the dip.
  float dip() const { return dip_; }

 private:
  float ReloadDip(float progress) const;

  glm::vec3 restPosition_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Ref<Entity> drawn_;  // the weapon in hand last frame
  float drawStarted_ = -1e9f;
  float aim_ = 0.0f;
  float kick_ = 0.0f;
  float dip_ = 0.0f;
};
