/*
 * Makes the ads and hands each the one simulated network built in the constructor, so they share
 * its random sequence, clock and event queue. Answers and posted events wait there until `Advance`
 * is called.
 */
#include "platform/admob/MobileAds.h"

#include "platform/adsim/SimulatedNetwork.h"

namespace admob {

MobileAds::MobileAds(const platform::adsim::AdSimSettings& settings, std::shared_ptr<platform::adsim::AdScreen> screen)
    : network_(std::make_shared<platform::adsim::SimulatedNetwork>("AdMob", settings, std::move(screen))) {}

void MobileAds::Initialize(std::string_view appId) {
  appId_ = appId;
  initialized_ = true;
}

std::shared_ptr<BannerView> MobileAds::CreateBannerView(std::string unitId, AdSize size, AdPosition position) {
  // The ads take weak references to themselves in `LoadAd`, which works only under a `shared_ptr`
  // owner.
  return std::make_shared<BannerView>(network_, std::move(unitId), size, position);
}

std::shared_ptr<InterstitialAd> MobileAds::CreateInterstitialAd(std::string unitId) {
  return std::make_shared<InterstitialAd>(network_, std::move(unitId));
}

std::shared_ptr<RewardedAd> MobileAds::CreateRewardedAd(std::string unitId) {
  return std::make_shared<RewardedAd>(network_, std::move(unitId));
}

void MobileAds::Advance(double seconds) { network_->Advance(seconds); }

}  // namespace admob
