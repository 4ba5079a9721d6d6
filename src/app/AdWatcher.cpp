/*
 * Presses the buttons of whatever full-screen ad is up, once per call, through the injected
 * pointer. Whether a video is watched or skipped is settled when the ad first appears and
 * remembered until another replaces it or the screen empties, so later frames don't change course.
 */
#include "app/AdWatcher.h"

#include "app/InjectedPlayer.h"
#include "app/MenuHands.h"

namespace {

constexpr double kSecondsBeforeSkip = 1.0;

}  // namespace

bool AdWatcher::Handle(InjectedPlayer& hands) {
  platform::adsim::AdScreen& screen = AdRuntime::Current().screen();
  const platform::adsim::FullScreenAd* ad = screen.current();
  if (!ad) {
    currentAd_ = nullptr;
    firstSight_ = nullptr;
    return false;
  }
  firstSight_ = nullptr;
  if (ad != currentAd_) {
    currentAd_ = ad;
    // The test for a video comes first, so an interstitial uses up no number of the seeded
    // sequence.
    watchesCurrent_ = !ad->video || random_.Value() < 0.5f;
    bool& seen = ad->video ? seenVideo_ : seenInterstitial_;
    if (!seen) firstSight_ = ad->video ? "rewarded-video" : "interstitial";
    seen = true;
  }
  const bool skipNow = ad->video && !watchesCurrent_ && screen.CanSkip() && screen.shownFor() >= kSecondsBeforeSkip;
  const char* control = screen.CanClose() ? "Ad Screen/Full Screen Ad/Close"
                        : skipNow         ? "Ad Screen/Full Screen Ad/Skip"
                                          : nullptr;
  if (control) {
    if (Entity* button = FindShown(AtPath(control))) hands.Press(*button);
  }
  return true;
}

std::string AdWatcher::TallyField() {
  const AdTally now = AdRuntime::Current().tally;
  std::string field = "ads=shown:" + std::to_string(now.shown - printed_.shown) +
                      ",rewarded:" + std::to_string(now.rewarded - printed_.rewarded) +
                      ",skipped:" + std::to_string(now.skipped - printed_.skipped) +
                      ",failed:" + std::to_string(now.failed - printed_.failed);
  // Moves the baseline for the next call: totals of 3 and then 5 shown print as 3 and then 2.
  printed_ = now;
  return field;
}
