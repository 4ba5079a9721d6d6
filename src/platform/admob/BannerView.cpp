/*
 * Drives one banner strip on the network's ad screen, from creation to removal. The constructor
 * adds the strip and lays it out; a successful answer to `LoadAd` sets `loaded_`, and
 * `ShowIfReady` combines that with `hidden_`, so loading and `Show` may come in either order.
 * After `Destroy`, calls to load, show, hide or lay out return early. A `shared_ptr` must own the
 * object before `LoadAd`, since the answer reaches it through `weak_from_this`.
 */
#include "platform/admob/BannerView.h"

#include <algorithm>
#include <cmath>

#include "platform/adsim/SimulatedNetwork.h"

namespace admob {

BannerView::BannerView(std::shared_ptr<platform::adsim::SimulatedNetwork> network, std::string unitId, AdSize size,
                       AdPosition position)
    : network_(std::move(network)), unitId_(std::move(unitId)), size_(size), position_(position) {
  strip_ = network_->screen().AddBanner(network_->name());
  Layout();
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest&) {
  if (destroyed_) return;
  // The weak reference lets a banner be dropped while its request is pending; the answer is then
  // ignored.
  network_->Request([weak = weak_from_this()](std::optional<std::string> error) {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    if (error) {
      if (self->OnAdFailedToLoad) self->OnAdFailedToLoad(*error);
      return;
    }
    self->loaded_ = true;
    // Shown before the handler runs, so a handler that calls `Hide` has the last word.
    self->ShowIfReady();
    if (self->OnAdLoaded) self->OnAdLoaded();
  });
}

void BannerView::Show() {
  if (destroyed_) return;
  hidden_ = false;
  ShowIfReady();
}

void BannerView::Hide() {
  if (destroyed_) return;
  hidden_ = true;
  network_->screen().SetBannerVisible(strip_, false);
}

void BannerView::Destroy() {
  // The destructor comes through here too, so the guard keeps an explicit `Destroy` from removing
  // the strip twice.
  if (destroyed_) return;
  destroyed_ = true;
  network_->screen().RemoveBanner(strip_);
}

void BannerView::SetPosition(AdPosition position) {
  position_ = position;
  Layout();
}

void BannerView::ShowIfReady() { network_->screen().SetBannerVisible(strip_, loaded_ && !hidden_); }

float BannerView::GetWidthInPixels() const {
  const auto& screen = network_->screen();
  switch (size_.kind) {
    case AdSize::Kind::Standard: return std::min(screen.width(), 320.0f * screen.density());
    case AdSize::Kind::Smart: return screen.width();
    case AdSize::Kind::AnchoredAdaptive: return std::min(screen.width(), size_.widthDp * screen.density());
  }
  return 0;
}

float BannerView::GetHeightInPixels() const {
  const auto& screen = network_->screen();
  // The height rules work in density-independent pixels. A 1280x720 screen has density 2 and is
  // 360 dp high: a standard banner is 50 dp (100 pixels), a smart one 32 dp (64), and an adaptive
  // one 360 * 0.15 = 54 dp (108).
  const float heightDp = screen.height() / screen.density();
  float bannerDp = 50;
  if (size_.kind == AdSize::Kind::Smart) bannerDp = heightDp <= 400 ? 32.0f : heightDp <= 720 ? 50.0f : 90.0f;
  if (size_.kind == AdSize::Kind::AnchoredAdaptive) bannerDp = std::clamp(std::round(heightDp * 0.15f), 50.0f, 90.0f);
  return bannerDp * screen.density();
}

void BannerView::Layout() {
  if (destroyed_) return;
  const auto& screen = network_->screen();
  const float w = GetWidthInPixels(), h = GetHeightInPixels();
  // A standard 640x100 pixel strip on a 1280x720 screen gets x = 320 when centred and y = 620 at
  // the bottom.
  const float left = 0, centreX = (screen.width() - w) / 2, right = screen.width() - w;
  const float top = 0, centreY = (screen.height() - h) / 2, bottom = screen.height() - h;
  float x = centreX, y = top;
  switch (position_) {
    case AdPosition::Top: x = centreX, y = top; break;
    case AdPosition::Bottom: x = centreX, y = bottom; break;
    case AdPosition::TopLeft: x = left, y = top; break;
    case AdPosition::TopRight: x = right, y = top; break;
    case AdPosition::BottomLeft: x = left, y = bottom; break;
    case AdPosition::BottomRight: x = right, y = bottom; break;
    case AdPosition::Center: x = centreX, y = centreY; break;
  }
  network_->screen().PlaceBanner(strip_, x, y, w, h);
}

}  // namespace admob
