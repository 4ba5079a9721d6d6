/*
 * Runs each ad placement through a cycle of loading, ready, shown and loading again, on top of a
 * simulated network. Initialize starts the first loads, IsReady starts one for a name it has not
 * met, and Show uses up a ready ad and asks for the next. Results go back through the network's
 * queue, so they arrive during Advance and not inside Show.
 */
#include "platform/corvad/CorvadAds.h"

#include "platform/adsim/SimulatedNetwork.h"

namespace corvad {

CorvadAds::CorvadAds(const platform::adsim::AdSimSettings& settings, std::shared_ptr<platform::adsim::AdScreen> screen)
    : network_(std::make_shared<platform::adsim::SimulatedNetwork>("Corvad", settings, std::move(screen))) {}

// Only the first call with a non-empty id takes effect; later calls change neither the id nor the
// test flag.
void CorvadAds::Initialize(std::string_view gameId, bool testMode) {
  if (initialized_ || gameId.empty()) return;
  gameId_ = gameId;
  testMode_ = testMode;
  initialized_ = true;
  Load(std::string(kDefaultPlacement), 0);
  Load(std::string(kRewardedPlacement), 0);
}

std::string CorvadAds::PlacementName(std::string_view placement) const {
  return std::string(placement.empty() ? kDefaultPlacement : placement);
}

bool CorvadAds::IsReady(std::string_view placement) {
  if (!initialized_) return false;
  const std::string name = PlacementName(placement);
  auto found = placements_.find(name);
  if (found == placements_.end()) {
    Load(name, 0);  // a placement first asked for starts loading
    return false;
  }
  return found->second.ready;
}

// A placement has at most one request under way. The loading flag is set before any delay, so a
// placement waiting out its retry time also counts as loading and a second call does nothing.
void CorvadAds::Load(const std::string& placement, double afterSeconds) {
  Placement& slot = placements_[placement];
  if (slot.loading || slot.ready) return;
  slot.loading = true;
  // Queued callbacks capture `this`, and this weak pointer tells them whether the object still
  // exists before they touch it.
  std::weak_ptr<bool> alive = alive_;
  auto request = [this, alive, placement] {
    if (alive.expired()) return;
    network_->Request([this, alive, placement](std::optional<std::string> error) {
      if (alive.expired()) return;
      Placement& answered = placements_[placement];
      answered.loading = false;
      answered.ready = !error;
      if (error) Load(placement, kRetrySeconds);
    });
  };
  if (afterSeconds > 0) network_->Post(request, afterSeconds);
  else request();
}

void CorvadAds::Show(std::string_view placement) { Show(placement, nullptr); }

void CorvadAds::Show(std::string_view placement, std::function<void(ShowResult)> resultCallback) {
  const std::string name = PlacementName(placement);
  // For an unknown name this call also starts the load, so a later Show can succeed.
  if (!IsReady(name)) {
    PostResult(resultCallback, ShowResult::Failed);
    return;
  }
  placements_[name].ready = false;
  if (network_->ShowFails()) {
    PostResult(resultCallback, ShowResult::Failed);
    Load(name, 0);
    return;
  }
  platform::adsim::FullScreenAd ad;
  ad.network = network_->name();
  // The default placement is no video and reports Finished however it is closed; a named one
  // reports Skipped unless it was watched.
  ad.video = name != kDefaultPlacement;
  ad.rewarded = ad.video && resultCallback != nullptr;
  ad.closableAfter = platform::adsim::SimulatedNetwork::kCloseDelaySeconds;
  ad.length = platform::adsim::SimulatedNetwork::kVideoSeconds;
  std::weak_ptr<bool> alive = alive_;
  ad.onClose = [this, alive, name, resultCallback](bool watched) {
    if (alive.expired()) return;
    PostResult(resultCallback, watched || name == kDefaultPlacement ? ShowResult::Finished : ShowResult::Skipped);
    Load(name, 0);
  };
  // `ad` has been moved from here, so the refusal is reported through the outer callback. The
  // ready flag is already cleared, hence the new load.
  if (!network_->screen().Begin(std::move(ad))) {
    PostResult(resultCallback, ShowResult::Failed);
    Load(name, 0);
  }
}

void CorvadAds::PostResult(const std::function<void(ShowResult)>& callback, ShowResult result) {
  if (!callback) return;
  std::weak_ptr<bool> alive = alive_;
  network_->Post([alive, callback, result] {
    if (!alive.expired()) callback(result);
  });
}

void CorvadAds::Advance(double seconds) { network_->Advance(seconds); }

}  // namespace corvad
