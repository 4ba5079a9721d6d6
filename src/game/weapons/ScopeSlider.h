#pragma once

#include "engine/core/Reflection.h"

class FpsPlayer;
class Slider;
class WeaponSwitcher;

// The zoom slider beside the scope: its value is the sniper rifle's zoomed field of
// view, negated, from -minValue's 55 degrees to the rifle's upgraded zoom; it shows
// only while the sniper rifle is scoped.
class ScopeSlider : public Component {
 public:
  Ref<Slider> scopeSlider;
  float minValue = -55.0f;
  Ref<WeaponSwitcher> playerWeapons;
  Ref<FpsPlayer> fpsComponent;
  float sniperZoomMax = 0.0f;  // at start the sniper's zoomed field of view, then the last slider value

  static void Reflect(TypeBuilder<ScopeSlider>& t);
  void Start() override;
  void Update() override;

  // The slider's value-changed handler.
  void SetSlider(float sliderValue);

 private:
  Entity* SniperWeapon() const;
  void ShowWithScope();
};
