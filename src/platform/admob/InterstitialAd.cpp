/*
 * Loads a full-screen ad and plays it on the network's ad screen, one showing per load. `Show`
 * reports opening and closing through the network's queue, so those handlers run in a later
 * `Advance` and not inside the call. A destroyed or dropped ad raises no further events.
 */
#include "platform/admob/InterstitialAd.h"

#include "platform/adsim/SimulatedNetwork.h"

namespace admob {

InterstitialAd::InterstitialAd(std::shared_ptr<platform::adsim::SimulatedNetwork> network, std::string unitId)
    : network_(std::move(network)), unitId_(std::move(unitId)) {}

void InterstitialAd::LoadAd(const AdRequest&) {
  network_->Request([weak = weak_from_this()](std::optional<std::string> error) {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    if (error) {
      if (self->OnAdFailedToLoad) self->OnAdFailedToLoad(*error);
      return;
    }
    self->loaded_ = true;
    if (self->OnAdLoaded) self->OnAdLoaded();
  });
}

void InterstitialAd::Show() {
  if (!IsLoaded()) return;
  // Cleared before the attempt, so a failed show uses up the ad too.
  loaded_ = false;
  std::weak_ptr<InterstitialAd> weak = weak_from_this();
  platform::adsim::FullScreenAd ad;
  ad.network = network_->name();
  ad.closableAfter = platform::adsim::SimulatedNetwork::kCloseDelaySeconds;
  ad.onClose = [weak](bool) {
    if (auto self = weak.lock()) self->PostClosed();
  };
  // The failure draw comes first and leaves the screen untouched. Either failure raises
  // `OnAdClosed` without `OnAdOpening`.
  if (network_->ShowFails() || !network_->screen().Begin(std::move(ad))) {
    PostClosed();
    return;
  }
  network_->Post([weak] {
    auto self = weak.lock();
    if (self && !self->destroyed_ && self->OnAdOpening) self->OnAdOpening();
  });
}

void InterstitialAd::PostClosed() {
  network_->Post([weak = weak_from_this()] {
    auto self = weak.lock();
    if (self && !self->destroyed_ && self->OnAdClosed) self->OnAdClosed();
  });
}

}  // namespace admob
