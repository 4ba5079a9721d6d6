#pragma once

#include <memory>

#include "engine/core/EngineSystem.h"
#include "game/ads/AdAccountIds.h"
#include "platform/admob/MobileAds.h"
#include "platform/adsim/AdScreen.h"
#include "platform/adsim/AdSimSettings.h"
#include "platform/corvad/CorvadAds.h"

// How many ads a run met, as a player would tell: full-screen ads that came on screen,
// rewarded videos watched to the end, videos skipped, and ads asked for that failed.
struct AdTally {
  int shown = 0;
  int rewarded = 0;
  int skipped = 0;
  int failed = 0;
};

// What advertising keeps for one run of the game: the two networks (simulated on the
// desktop, sharing one ad screen), whether the player turned ads off, whether the
// networks have been started and whether the game is quitting. Each frame, before
// anything else, it delivers the networks' events on the game thread and counts the
// full-screen ad's time; the world is paused while a full-screen ad covers it.
class AdRuntime : public EngineSystem {
 public:
  static AdRuntime& Current();

  // Takes effect for networks not yet made (call before the first scene).
  void Configure(const platform::adsim::AdSimSettings& settings, bool adsOff);
  const platform::adsim::AdSimSettings& settings() const { return settings_; }
  bool adsOff() const { return adsOff_; }

  admob::MobileAds& admob();
  corvad::CorvadAds& corvad();
  platform::adsim::AdScreen& screen() { return *screen_; }

  AdAccountIds accountIds;
  bool isInitialized = false;
  bool isApplicationQuitting = false;
  AdTally tally;

  int Order() const override { return -100; }
  void PreUpdate() override;

 private:
  void MakeNetworks();

  platform::adsim::AdSimSettings settings_;
  bool adsOff_ = false;
  std::shared_ptr<platform::adsim::AdScreen> screen_ = std::make_shared<platform::adsim::AdScreen>();
  std::unique_ptr<admob::MobileAds> admob_;
  std::unique_ptr<corvad::CorvadAds> corvad_;
  const void* countedAd_ = nullptr;
};
