#include "game/weapons/ScopeSlider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/WeaponSwitcher.h"

namespace {
constexpr int kSniperSlot = 1;
}  // namespace

void ScopeSlider::Reflect(TypeBuilder<ScopeSlider>& t) {
  t.Field("scopeSlider", &ScopeSlider::scopeSlider)
      .Field("minValue", &ScopeSlider::minValue, FieldRange{-180.0, 0.0})
      .Field("playerWeapons", &ScopeSlider::playerWeapons)
      .Field("fpsComponent", &ScopeSlider::fpsComponent)
      .Field("sniperZoomMax", &ScopeSlider::sniperZoomMax)
      .Operation("SetSlider", &ScopeSlider::SetSlider);
}

void ScopeSlider::Start() {
  if (!playerWeapons || !fpsComponent) {
    Log::Error("Some player components are not assigned");
    Debug::Break();
  }
  if (!playerWeapons) return;
  if (FpsWeapon* sniper = playerWeapons->WeaponAt(kSniperSlot)) sniperZoomMax = sniper->zoomedFieldOfView;
  if (scopeSlider) {
    scopeSlider->minValue = minValue;
    scopeSlider->maxValue = -sniperZoomMax;
    scopeSlider->SetValue(scopeSlider->maxValue);
  }
  ShowWithScope();
}

void ScopeSlider::Update() { ShowWithScope(); }

void ScopeSlider::SetSlider(float sliderValue) {
  sniperZoomMax = sliderValue;
  if (!playerWeapons) return;
  if (FpsWeapon* sniper = playerWeapons->WeaponAt(kSniperSlot)) sniper->zoomedFieldOfView = std::abs(sliderValue);
}

Entity* ScopeSlider::SniperWeapon() const {
  if (!playerWeapons || kSniperSlot >= static_cast<int>(playerWeapons->slots.size())) return nullptr;
  return playerWeapons->slots[kSniperSlot];
}

// Shown with the sniper's scope; hidden too while the other rifle is in hand, which has no scope
// for it to set (left as it was, a slider zoomed before the switch would hang over the view).
void ScopeSlider::ShowWithScope() {
  Entity* sniper = SniperWeapon();
  if (!fpsComponent || !scopeSlider || !sniper) return;
  const bool shown = sniper->activeInHierarchy() && fpsComponent->zoomed;
  Entity& slider = scopeSlider->entity();
  if (slider.activeSelf() != shown) slider.SetActive(shown);
}
