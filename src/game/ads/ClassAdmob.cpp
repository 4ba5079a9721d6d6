/*
 * Lists the AdMob settings for reflection and, in test mode, overwrites the app id and the ad unit
 * ids, so values configured earlier do not survive the call.
 */
#include "game/ads/ClassAdmob.h"

#include "game/ads/ProductInfo.h"

void ClassAdmob::ApplyTestIds() {
  // With the flag off the configured ids stay as they are, empty ones included.
  if (!IsTest) return;
  AppId = ProductInfo::TestAdmobAppId;
  BannerId = ProductInfo::TestAdmobBannerId;
  InterstitialId = ProductInfo::TestAdmobInterstitialId;
  InterstitialSplashId = ProductInfo::TestAdmobInterstitialId;
  RewardedVideoId = ProductInfo::TestAdmobRewardedVideoId;
}

void ClassAdmob::Reflect(TypeBuilder<ClassAdmob>& t) {
  t.Field("IsTest", &ClassAdmob::IsTest)
      .Field("AppId", &ClassAdmob::AppId)
      .Field("BannerId", &ClassAdmob::BannerId)
      .Field("InterstitialId", &ClassAdmob::InterstitialId)
      .Field("InterstitialSplashId", &ClassAdmob::InterstitialSplashId)
      .Field("RewardedVideoId", &ClassAdmob::RewardedVideoId);
}
