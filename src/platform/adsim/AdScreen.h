#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::adsim {

// A banner strip as the simulated networks place it, in screen pixels from the top left.
struct BannerStrip {
  int id = 0;
  float x = 0, y = 0, width = 0, height = 0;
  bool visible = false;
  std::string network;
};

// The one full-screen ad a device can show at a time: an interstitial whose close button
// comes after `closableAfter` seconds, or a video of `length` seconds that can be
// skipped while it runs and closed once it has run to its end.
struct FullScreenAd {
  std::string network;
  bool video = false;
  bool rewarded = false;
  double closableAfter = 0;
  double length = 0;
  std::function<void()> onWatched;          // the video reached its end (once)
  std::function<void(bool watched)> onClose;  // the ad left the screen
};

// What the simulated networks show: the banner strips and the full-screen ad. The game
// draws it and reports the viewer's presses; without a viewer (`WatchEverything`) each
// ad is watched to its end and closed as soon as it can be.
class AdScreen {
 public:
  enum class Viewer { Player, WatchEverything };

  void SetSize(float widthPixels, float heightPixels);
  float width() const { return width_; }
  float height() const { return height_; }
  // Pixels per density-independent pixel: a 360 dp short side, at least 1.
  float density() const;

  int AddBanner(std::string network);
  void PlaceBanner(int id, float x, float y, float width, float height);
  void SetBannerVisible(int id, bool visible);
  void RemoveBanner(int id);
  const std::vector<BannerStrip>& banners() const { return banners_; }

  // False, showing nothing, while another full-screen ad is up.
  bool Begin(FullScreenAd ad);
  const FullScreenAd* current() const { return current_ ? &*current_ : nullptr; }
  double shownFor() const { return shownFor_; }
  double secondsLeft() const;
  bool watched() const { return watched_; }
  bool CanClose() const;
  bool CanSkip() const;
  void Close();
  void Skip();

  void SetViewer(Viewer viewer) { viewer_ = viewer; }
  Viewer viewer() const { return viewer_; }
  // Counts the full-screen ad's time on screen; a video that reaches its end is watched.
  void Advance(double seconds);

 private:
  void End(bool watched);

  float width_ = 1280, height_ = 720;
  std::vector<BannerStrip> banners_;
  int nextBannerId_ = 1;
  std::optional<FullScreenAd> current_;
  double shownFor_ = 0;
  bool watched_ = false;
  Viewer viewer_ = Viewer::Player;
};

}  // namespace platform::adsim
