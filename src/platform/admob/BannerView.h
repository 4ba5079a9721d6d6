#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/admob/AdmobTypes.h"

namespace platform::adsim {
class SimulatedNetwork;
}

namespace admob {

// A banner ad view. Once loaded it shows by itself at its position, unless hidden.
// Events come on the game thread.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

  BannerView(std::shared_ptr<platform::adsim::SimulatedNetwork> network, std::string unitId, AdSize size,
             AdPosition position);
  ~BannerView();

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  void SetPosition(AdPosition position);
  float GetHeightInPixels() const;
  float GetWidthInPixels() const;

  const std::string& unitId() const { return unitId_; }
  AdPosition position() const { return position_; }
  // Places the strip again for the screen's current size.
  void Layout();

 private:
  void ShowIfReady();

  std::shared_ptr<platform::adsim::SimulatedNetwork> network_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  int strip_ = 0;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
};

}  // namespace admob
