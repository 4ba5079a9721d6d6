#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/admob/AdmobTypes.h"

namespace platform::adsim {
class SimulatedNetwork;
}

namespace admob {

// A rewarded video loaded in advance and shown once. The reward is earned when the
// video has run to its end, before the close. Events come on the game thread.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
 public:
  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(const std::string& message)> OnAdFailedToShow;
  std::function<void(double amount, const std::string& type)> OnUserEarnedReward;
  std::function<void()> OnAdClosed;

  RewardedAd(std::shared_ptr<platform::adsim::SimulatedNetwork> network, std::string unitId);

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  void Show();

  const std::string& unitId() const { return unitId_; }

 private:
  template <class Event, class... Args>
  void PostEvent(Event RewardedAd::*event, Args... args);

  std::shared_ptr<platform::adsim::SimulatedNetwork> network_;
  std::string unitId_;
  bool loaded_ = false;
};

}  // namespace admob
