/*
 * Checks how ApplyTestIds rewrites a network's ad configuration when its test flag is set, and
 * that it leaves the ids alone when the flag is clear. Each case builds a plain configuration
 * value, applies the test ids and compares the fields, so no engine or simulated network is
 * needed. The last test pins the shape of the test ids and the numbers behind the show results.
 */
#include <gtest/gtest.h>

#include "game/ads/AdEnums.h"
#include "game/ads/ClassAdmob.h"
#include "game/ads/ClassCorvad.h"
#include "game/ads/ProductInfo.h"

namespace {

// Each unit has its own suffix, so a mix-up shows: the interstitial is /3 and the splash /4, and
// the two become equal in test mode.
ClassAdmob ProductionAdmob(bool isTest) {
  return {isTest, "ca-app-pub-1~1", "ca-app-pub-1/2", "ca-app-pub-1/3", "ca-app-pub-1/4", "ca-app-pub-1/5"};
}

TEST(AdConfiguration, AdmobTestModeReplacesEveryUnitAndTheSplashUsesTheInterstitialUnit) {
  ClassAdmob admob = ProductionAdmob(true);
  admob.ApplyTestIds();
  EXPECT_EQ(admob.AppId, ProductInfo::TestAdmobAppId);
  EXPECT_EQ(admob.BannerId, ProductInfo::TestAdmobBannerId);
  EXPECT_EQ(admob.InterstitialId, ProductInfo::TestAdmobInterstitialId);
  EXPECT_EQ(admob.InterstitialSplashId, ProductInfo::TestAdmobInterstitialId);
  EXPECT_EQ(admob.RewardedVideoId, ProductInfo::TestAdmobRewardedVideoId);

  ClassAdmob production = ProductionAdmob(false);
  production.ApplyTestIds();
  EXPECT_EQ(production.BannerId, "ca-app-pub-1/2");
  EXPECT_EQ(production.InterstitialSplashId, "ca-app-pub-1/4");
}

TEST(AdConfiguration, CorvadTestModeKeepsAConfiguredGameIdButTakesTheTestPlacement) {
  ClassCorvad configured{true, "555", "bonusZone"};
  configured.ApplyTestIds();
  EXPECT_EQ(configured.AppId, "555");
  EXPECT_EQ(configured.RewardedZone, "rewardedVideo");

  ClassCorvad unconfigured{true, "", "bonusZone"};
  unconfigured.ApplyTestIds();
  EXPECT_EQ(unconfigured.AppId, ProductInfo::TestCorvadAppId);

  ClassCorvad production{false, "555", "bonusZone"};
  production.ApplyTestIds();
  EXPECT_EQ(production.RewardedZone, "bonusZone");
}

TEST(AdConfiguration, TestIdsHaveAdmobsFormAndShowResultsKeepTheNetworksNumbers) {
  EXPECT_TRUE(ProductInfo::TestAdmobAppId.starts_with("ca-app-pub-"));
  // An AdMob app id has a tilde before its last part where an ad unit id has a slash, so an app id
  // pasted in as a unit fails here.
  EXPECT_NE(ProductInfo::TestAdmobAppId.find('~'), std::string_view::npos);
  for (std::string_view unit : {ProductInfo::TestAdmobBannerId, ProductInfo::TestAdmobInterstitialId,
                                ProductInfo::TestAdmobRewardedVideoId}) {
    EXPECT_TRUE(unit.starts_with("ca-app-pub-")) << unit;
    EXPECT_NE(unit.find('/'), std::string_view::npos) << unit;
  }
  // The enumerators are compared as integers, so reordering them breaks this test.
  EXPECT_EQ(static_cast<int>(AdShowResult::Failed), 0);
  EXPECT_EQ(static_cast<int>(AdShowResult::Skipped), 1);
  EXPECT_EQ(static_cast<int>(AdShowResult::Finished), 2);
}

}  // namespace
