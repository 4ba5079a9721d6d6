/*
 * Keeps the state of the ads on screen: banner strips addressed by id, and at most one full-screen
 * ad. `Begin` starts an ad, `Advance` ages it, and `Close` or `Skip` ends it through `End` once
 * the matching check allows. A close or skip at the wrong moment does nothing.
 */
#include "platform/adsim/AdScreen.h"

#include <algorithm>

namespace platform::adsim {

void AdScreen::SetSize(float widthPixels, float heightPixels) {
  width_ = std::max(1.0f, widthPixels);
  height_ = std::max(1.0f, heightPixels);
}

// A 1280x720 screen gives 720 / 360 = 2; a short side of 300 would give 0.83 and is raised to 1.
float AdScreen::density() const { return std::max(1.0f, std::min(width_, height_) / 360.0f); }

int AdScreen::AddBanner(std::string network) {
  banners_.push_back({nextBannerId_, 0, 0, 0, 0, false, std::move(network)});
  // Ids are not reused after a removal, so a removed banner's id matches no later strip.
  return nextBannerId_++;
}

void AdScreen::PlaceBanner(int id, float x, float y, float width, float height) {
  for (BannerStrip& b : banners_) {
    if (b.id == id) b.x = x, b.y = y, b.width = width, b.height = height;
  }
}

void AdScreen::SetBannerVisible(int id, bool visible) {
  for (BannerStrip& b : banners_) {
    if (b.id == id) b.visible = visible;
  }
}

void AdScreen::RemoveBanner(int id) {
  std::erase_if(banners_, [id](const BannerStrip& b) { return b.id == id; });
}

bool AdScreen::Begin(FullScreenAd ad) {
  if (current_) return false;
  current_ = std::move(ad);
  shownFor_ = 0;
  watched_ = false;
  return true;
}

double AdScreen::secondsLeft() const {
  if (!current_) return 0;
  const double until = current_->video ? current_->length : current_->closableAfter;
  return std::max(0.0, until - shownFor_);
}

bool AdScreen::CanClose() const {
  if (!current_) return false;
  return current_->video ? watched_ : shownFor_ >= current_->closableAfter;
}

bool AdScreen::CanSkip() const { return current_ && current_->video && !watched_; }

void AdScreen::Close() {
  if (CanClose()) End(watched_);
}

void AdScreen::Skip() {
  if (CanSkip()) End(false);
}

void AdScreen::End(bool watched) {
  // Moved out first: the close handler may begin the next ad.
  FullScreenAd ended = std::move(*current_);
  current_.reset();
  if (ended.onClose) ended.onClose(watched);
}

void AdScreen::Advance(double seconds) {
  if (!current_) return;
  shownFor_ += seconds;
  // `watched_` makes the callback run once although time keeps counting. It runs ahead of the
  // automatic close below, so the reward is queued before the closing event.
  if (current_->video && !watched_ && shownFor_ >= current_->length) {
    watched_ = true;
    if (current_->onWatched) current_->onWatched();
  }
  if (viewer_ == Viewer::WatchEverything) Close();
}

}  // namespace platform::adsim
