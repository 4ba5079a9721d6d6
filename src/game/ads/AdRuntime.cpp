/*
 * Makes both networks together on first use and, once they exist, advances them and the shared
 * screen before reading which ad is up.
 */
#include "game/ads/AdRuntime.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

AdRuntime& AdRuntime::Current() { return Engine::Current().System<AdRuntime>(); }

void AdRuntime::Configure(const platform::adsim::AdSimSettings& settings, bool adsOff) {
  settings_ = settings;
  adsOff_ = adsOff;
  // The next request makes the networks again with these settings; references handed out earlier
  // end here.
  admob_.reset();
  corvad_.reset();
}

void AdRuntime::MakeNetworks() {
  if (!admob_) admob_ = std::make_unique<admob::MobileAds>(settings_, screen_);
  if (!corvad_) corvad_ = std::make_unique<corvad::CorvadAds>(settings_, screen_);
}

admob::MobileAds& AdRuntime::admob() {
  MakeNetworks();
  return *admob_;
}

corvad::CorvadAds& AdRuntime::corvad() {
  MakeNetworks();
  return *corvad_;
}

void AdRuntime::PreUpdate() {
  // MakeNetworks fills both pointers, so this check covers corvad_ too.
  if (!admob_) return;
  const double seconds = Time::unscaledDeltaTime();
  admob_->Advance(seconds);
  corvad_->Advance(seconds);
  screen_->Advance(seconds);
  const platform::adsim::FullScreenAd* ad = screen_->current();
  // Counts an ad on the frame it appears, not on the frames it stays up.
  if (ad && ad != countedAd_) ++tally.shown;
  countedAd_ = ad;
  Engine::Current().SetPaused(Engine::PauseReason::Overlay, ad != nullptr);
}
