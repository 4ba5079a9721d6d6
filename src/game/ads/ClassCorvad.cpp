/*
 * Lists the video network's settings for reflection and fills in test values in test mode.
 */
#include "game/ads/ClassCorvad.h"

#include "game/ads/ProductInfo.h"

void ClassCorvad::ApplyTestIds() {
  if (!IsTest) return;
  // A configured id wins here, unlike the zone below, which is replaced whatever it held.
  if (AppId.empty()) AppId = ProductInfo::TestCorvadAppId;
  RewardedZone = ProductInfo::TestCorvadRewardedZone;
}

void ClassCorvad::Reflect(TypeBuilder<ClassCorvad>& t) {
  t.Field("IsTest", &ClassCorvad::IsTest)
      .Field("AppId", &ClassCorvad::AppId)
      .Field("RewardedZone", &ClassCorvad::RewardedZone);
}
