/*
 * Lists the ids for reflection under their member names, which are the keys the settings data must
 * use to fill them.
 */
#include "game/ads/AdAccountIds.h"

void AdAccountIds::Reflect(TypeBuilder<AdAccountIds>& t) {
  t.Field("AdmobAppId", &AdAccountIds::AdmobAppId)
      .Field("AdmobBannerId", &AdAccountIds::AdmobBannerId)
      .Field("AdmobInterstitialId", &AdAccountIds::AdmobInterstitialId)
      .Field("AdmobInterstitialSplashId", &AdAccountIds::AdmobInterstitialSplashId)
      .Field("AdmobRewardedVideoId", &AdAccountIds::AdmobRewardedVideoId)
      .Field("CorvadAppId", &AdAccountIds::CorvadAppId);
}
