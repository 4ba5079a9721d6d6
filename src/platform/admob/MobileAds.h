#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/admob/BannerView.h"
#include "platform/admob/InterstitialAd.h"
#include "platform/admob/RewardedAd.h"

namespace platform::adsim {
class AdScreen;
class SimulatedNetwork;
struct AdSimSettings;
}  // namespace platform::adsim

namespace admob {

// The AdMob SDK as the game uses it: initialise with the app id, then make banner views,
// interstitials and rewarded ads. On the desktop it is a simulated network that shows
// test ads of this game on the shared ad screen.
class MobileAds {
 public:
  MobileAds(const platform::adsim::AdSimSettings& settings, std::shared_ptr<platform::adsim::AdScreen> screen);

  void Initialize(std::string_view appId);
  bool initialized() const { return initialized_; }
  const std::string& appId() const { return appId_; }

  std::shared_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size, AdPosition position);
  std::shared_ptr<InterstitialAd> CreateInterstitialAd(std::string unitId);
  std::shared_ptr<RewardedAd> CreateRewardedAd(std::string unitId);

  // Delivers the network's due events on the calling (game) thread.
  void Advance(double seconds);

 private:
  std::shared_ptr<platform::adsim::SimulatedNetwork> network_;
  std::string appId_;
  bool initialized_ = false;
};

}  // namespace admob
