/*
 * Registers the advertising types with the shared type registry, in one call that has to run
 * before content naming those types is loaded, since the registry is what makes them known by
 * reflection.
 */
#include "game/ads/AdsTypes.h"

#include "game/ads/AdAccountIds.h"
#include "game/ads/AdHandler.h"
#include "game/ads/AffectedByBanner.h"
#include "game/ads/BannerPanelAnimator.h"
#include "game/ads/SceneLoader.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ClassAdmob.h"
#include "game/ads/ClassCorvad.h"

void RegisterAdsTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<ClassAdmob>();
  registry.Register<ClassCorvad>();
  registry.Register<AdAccountIds>();
  registry.Register<AdsManager>();
  registry.Register<AdHandler>();
  registry.Register<BannerPanelAnimator>();
  registry.Register<AffectedByBanner>();
  registry.Register<SceneLoader>();
}
