#pragma once

#include <cstdint>
#include <string>

#include "game/ads/AdRuntime.h"
#include "platform/random/Random.h"

class InjectedPlayer;

// The autoplay player's way with ads, as a player's: an interstitial is closed as soon as
// its Close shows; a rewarded video is watched to its end or skipped a second in, drawn from
// its own seeded sequence; the double-cash offer on a completion panel is taken or left the
// same way. It presses the ad screen's own buttons through the injected pointer.
class AdWatcher {
 public:
  explicit AdWatcher(uint64_t seed) : random_(seed) {}

  // Deals with the full-screen ad this frame; true while one is up (nothing else to do).
  bool Handle(InjectedPlayer& hands);
  // "interstitial" or "rewarded-video" in the frame such an ad is first seen in the run (a
  // moment worth a picture); null otherwise.
  const char* FirstSight() const { return firstSight_; }
  // Whether to take the rewarded-video offer now shown (a fresh draw each call).
  bool TakesOffer() { return random_.Value() < 0.5f; }

  // "ads=shown:3,rewarded:1,skipped:1,failed:0", counted since the last call.
  std::string TallyField();

 private:
  platform::Random random_;
  const void* currentAd_ = nullptr;
  bool watchesCurrent_ = true;
  bool seenInterstitial_ = false;
  bool seenVideo_ = false;
  const char* firstSight_ = nullptr;
  AdTally printed_;
};
