#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/admob/AdmobTypes.h"

namespace platform::adsim {
class SimulatedNetwork;
}

namespace admob {

// A full-screen ad loaded in advance and shown once. Events come on the game thread.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

  InterstitialAd(std::shared_ptr<platform::adsim::SimulatedNetwork> network, std::string unitId);

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  // Shows the loaded ad; an ad that cannot play closes at once.
  void Show();
  void Destroy() { destroyed_ = true; }

  const std::string& unitId() const { return unitId_; }

 private:
  void PostClosed();

  std::shared_ptr<platform::adsim::SimulatedNetwork> network_;
  std::string unitId_;
  bool loaded_ = false;
  bool destroyed_ = false;
};

}  // namespace admob
