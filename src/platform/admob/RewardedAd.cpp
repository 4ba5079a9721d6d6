/*
 * Plays a rewarded video on the network's ad screen, one showing per load, and queues the events
 * of the showing for a later `Advance`. A video run to its end gives opening, reward and closed; a
 * skipped one gives opening and closed; one that cannot start gives only `OnAdFailedToShow`.
 */
#include "platform/admob/RewardedAd.h"

#include "platform/adsim/SimulatedNetwork.h"

namespace admob {

RewardedAd::RewardedAd(std::shared_ptr<platform::adsim::SimulatedNetwork> network, std::string unitId)
    : network_(std::move(network)), unitId_(std::move(unitId)) {}

template <class Event, class... Args>
void RewardedAd::PostEvent(Event RewardedAd::*event, Args... args) {
  // Captures the arguments and which member to call, not the handler itself, so a handler set or
  // cleared before delivery is the one that counts.
  network_->Post([weak = weak_from_this(), event, args...] {
    auto self = weak.lock();
    if (self && (*self).*event) ((*self).*event)(args...);
  });
}

void RewardedAd::LoadAd(const AdRequest&) {
  network_->Request([weak = weak_from_this()](std::optional<std::string> error) {
    auto self = weak.lock();
    if (!self) return;
    if (error) {
      if (self->OnAdFailedToLoad) self->OnAdFailedToLoad(*error);
      return;
    }
    self->loaded_ = true;
    if (self->OnAdLoaded) self->OnAdLoaded();
  });
}

void RewardedAd::Show() {
  if (!loaded_) return;
  loaded_ = false;
  if (network_->ShowFails()) {
    PostEvent(&RewardedAd::OnAdFailedToShow, std::string("Network error"));
    return;
  }
  std::weak_ptr<RewardedAd> weak = weak_from_this();
  platform::adsim::FullScreenAd ad;
  ad.network = network_->name();
  ad.video = ad.rewarded = true;
  ad.length = platform::adsim::SimulatedNetwork::kVideoSeconds;
  ad.onWatched = [weak] {
    if (auto self = weak.lock()) self->PostEvent(&RewardedAd::OnUserEarnedReward, 1.0, std::string("Reward"));
  };
  // The flag can be ignored because the reward has its own event, queued from `onWatched` before
  // the close.
  ad.onClose = [weak](bool) {
    if (auto self = weak.lock()) self->PostEvent(&RewardedAd::OnAdClosed);
  };
  if (!network_->screen().Begin(std::move(ad))) {
    PostEvent(&RewardedAd::OnAdFailedToShow, std::string("Another ad is showing"));
    return;
  }
  PostEvent(&RewardedAd::OnAdOpening);
}

}  // namespace admob
