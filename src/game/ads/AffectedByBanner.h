#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "game/ads/AdEnums.h"
#include "game/ads/BannerPanelAnimator.h"

// Slides its UI panel out of the banner's way while it is enabled: it listens to the
// ads manager's banner changes and switches its controller to the matching state.
class AffectedByBanner : public Component {
 public:
  Ref<BannerPanelAnimator> myAnimator;

  static void Reflect(TypeBuilder<AffectedByBanner>& t);

  void OnEnable() override;
  void OnDisable() override;

  void ShowBanner(BannerPositions bannerPos, bool isBannerOn);
  void FncTopBannerIsShown() { Play("TopBannerShow"); }
  void FncTopBannerIsHidden() { Play("TopBannerHide"); }
  void FncBottomBannerIsShown() { Play("BottomBannerShow"); }
  void FncBottomBannerIsHidden() { Play("BottomBannerHide"); }

 private:
  void Play(const char* state);

  int listener_ = 0;
};
