/*
 * Turns the ads manager's banner changes into animator states for one panel. Enabling subscribes a
 * listener and applies the current position; later changes pass through ShowBanner to the matching
 * Play call, until disabling unsubscribes.
 */
#include "game/ads/AffectedByBanner.h"

#include "game/ads/AdsManager.h"

void AffectedByBanner::Reflect(TypeBuilder<AffectedByBanner>& t) {
  t.Field("myAnimator", &AffectedByBanner::myAnimator)
      .Operation("FncTopBannerIsShown", &AffectedByBanner::FncTopBannerIsShown)
      .Operation("FncTopBannerIsHidden", &AffectedByBanner::FncTopBannerIsHidden)
      .Operation("FncBottomBannerIsShown", &AffectedByBanner::FncBottomBannerIsShown)
      .Operation("FncBottomBannerIsHidden", &AffectedByBanner::FncBottomBannerIsHidden);
}

void AffectedByBanner::OnEnable() {
  AdsManager* manager = AdsManager::Instance();
  if (!manager) return;
  // The weak reference keeps a late call from reaching a destroyed panel.
  Ref<AffectedByBanner> self(this);
  listener_ = manager->AddBannerListener([self](BannerPositions position, bool on) {
    if (self) self->ShowBanner(position, on);
  });
  // Adding a listener does not replay earlier changes, so a position set before this panel was
  // enabled is applied here.
  const BannerPositions position = manager->GetBannerPosition();
  if (position == BannerPositions::Top) FncTopBannerIsShown();
  if (position == BannerPositions::Bottom) FncBottomBannerIsShown();
}

void AffectedByBanner::OnDisable() {
  // Existing is used so that disabling a panel does not create a manager.
  if (AdsManager* manager = AdsManager::Existing()) manager->RemoveBannerListener(listener_);
  listener_ = 0;
}

void AffectedByBanner::ShowBanner(BannerPositions bannerPos, bool isBannerOn) {
  switch (bannerPos) {
    case BannerPositions::Top:
    case BannerPositions::TopLeft:
    case BannerPositions::TopRight: isBannerOn ? FncTopBannerIsShown() : FncTopBannerIsHidden(); break;
    case BannerPositions::Bottom:
    case BannerPositions::BottomLeft:
    case BannerPositions::BottomRight: isBannerOn ? FncBottomBannerIsShown() : FncBottomBannerIsHidden(); break;
    // A centred banner touches neither edge, so the panel stays put.
    case BannerPositions::None:
    case BannerPositions::Center: break;
  }
}

void AffectedByBanner::Play(const char* state) {
  if (myAnimator) myAnimator->Play(state);
}
