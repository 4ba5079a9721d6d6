/*
 * Draws the simulated ad screen as ordinary UI and feeds presses back to it. Build makes two
 * layers at Awake: a pixel-sized canvas holding the banner strips, and a scaled canvas above it
 * for the full-screen ad. LateUpdate passes the current size to AdRuntime's screen, then copies
 * that screen's state into the UI objects. Skip and Close only tell the screen; the panel changes
 * when a later LateUpdate reads the outcome.
 */
#include "game/ads/AdScreenPresenter.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdRuntime.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ProductInfo.h"

namespace {

constexpr glm::vec4 kStripColour{0.13f, 0.16f, 0.22f, 0.96f};
constexpr glm::vec4 kCoverColour{0.05f, 0.06f, 0.09f, 1.0f};  // a full-screen ad hides the game
constexpr glm::vec4 kAccent{0.98f, 0.72f, 0.25f, 1.0f};
constexpr int kAboveEverything = 30000;
// The full-screen ad's buttons: their row under the progress bar, and each one's offset from
// its middle while both show.
constexpr float kButtonRow = -120.0f;
constexpr float kButtonSpacing = 130.0f;

RectTransform* Child(Entity* parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 position, glm::vec2 size) {
  auto* rect = CreateEntity(name, parent)->Add<RectTransform>();
  // Equal anchors make `size` the real size, while anchors from 0 to 1 with a size of zero fill
  // the parent.
  rect->SetAnchors(anchorMin, anchorMax);
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

Text* Label(Entity* parent, const std::string& name, std::string text, float size, glm::vec2 position,
            glm::vec4 colour) {
  // The box is 1.6 times the font size high, so size 30 gets 48 units.
  auto* rect = Child(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {900, size * 1.6f});
  auto* label = rect->entity().Add<Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = colour;
  label->raycastTarget = false;
  return label;
}

// `name` is both entity name and caption. `press` is a plain function pointer, so a lambda given
// here may capture nothing.
Button* PressButton(Entity* parent, const std::string& name, glm::vec2 position, void (*press)()) {
  auto* rect = Child(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {220, 64});
  rect->entity().Add<Image>()->color = kAccent;
  auto* button = rect->entity().Add<Button>();
  button->onClick.AddListener(press);
  Label(&rect->entity(), "Text", name, 28, {0, 0}, {0.1f, 0.1f, 0.1f, 1.0f});
  return button;
}

void PlaceOnButtonRow(Button& button, float x) {
  RectTransform* rect = button.Get<RectTransform>();
  const glm::vec2 at(x, kButtonRow);
  // This runs each frame while an ad is up, so an unchanged position is not written again.
  if (rect->anchoredPosition != at) rect->anchoredPosition = at;
}

std::string TestAdTitle(const platform::adsim::FullScreenAd& ad) {
  const std::string kind = ad.video ? (ad.rewarded ? "Rewarded video" : "Video") : "Interstitial";
  return "TEST AD - " + kind + " - " + std::string(ProductInfo::ProductName) + " (" + ad.network + ")";
}

}  // namespace

void AdScreenPresenter::Awake() { Build(); }

void AdScreenPresenter::Build() {
  root_ = entity().Add<RectTransform>();
  auto* canvas = entity().Add<Canvas>();
  canvas->sortingOrder = kAboveEverything;
  canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
  canvas->scaleFactor = 1.0f;

  // The full-screen ad scales with the screen like the game's own panels; the banner
  // strips above are placed in pixels, as the networks give them.
  auto* cover = Child(&entity(), "Full Screen Ad", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  fullScreen_ = &cover->entity();
  auto* coverCanvas = fullScreen_->Add<Canvas>();
  // One above the strips' canvas, so a full-screen ad also covers the banners.
  coverCanvas->sortingOrder = kAboveEverything + 1;
  coverCanvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  fullScreen_->Add<Image>()->color = kCoverColour;  // takes every press meant for the game
  title_ = Label(fullScreen_, "Title", "", 34, {0, 150}, kAccent);
  Label(fullScreen_, "Notice", "This is a test advertisement of " + std::string(ProductInfo::ProductName) +
                                   ". It earns nothing and shows nobody's product.",
        22, {0, 95}, {0.85f, 0.87f, 0.9f, 1.0f});
  countdown_ = Label(fullScreen_, "Countdown", "", 30, {0, 20}, {1, 1, 1, 1});
  auto* bar = Child(fullScreen_, "Progress", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {600, 12});
  progress_ = bar->entity().Add<Image>();
  progress_->color = kAccent;
  // Filled lets fillAmount show the elapsed share of the time.
  progress_->imageType = ImageType::Filled;
  progress_->raycastTarget = false;
  // The screen is looked up at the press, so the button holds no reference to it.
  skip_ = PressButton(fullScreen_, "Skip", {0, kButtonRow}, [] { AdRuntime::Current().screen().Skip(); });
  close_ = PressButton(fullScreen_, "Close", {0, kButtonRow}, [] { AdRuntime::Current().screen().Close(); });
  // Starts hidden; ShowFullScreenAd shows it once the screen has a current ad.
  fullScreen_->SetActive(false);
}

AdScreenPresenter::Strip& AdScreenPresenter::StripAt(size_t index) {
  // Strips are made on demand and kept for reuse: asking for index 2 with one strip in place makes
  // Banner 2 and Banner 3.
  while (strips_.size() <= index) {
    auto* rect = Child(&entity(), "Banner " + std::to_string(strips_.size() + 1), {0, 1}, {0, 1}, {0, 0}, {0, 0});
    // Anchor and pivot are both top-left, so a strip's position is that of its own top-left
    // corner.
    rect->pivot = {0, 1};
    auto* strip = rect->entity().Add<Image>();
    strip->color = kStripColour;
    strip->raycastTarget = false;  // a test banner leads nowhere: presses go to the game
    auto* label = CreateEntity("Label", &rect->entity())->Add<RectTransform>();
    label->Stretch();
    auto* text = label->entity().Add<Text>();
    text->text = "TEST AD - " + std::string(ProductInfo::ProductName) + " banner";
    text->alignment = TextAnchor::MiddleCenter;
    text->color = kAccent;
    text->raycastTarget = false;
    strips_.push_back({rect, text});
  }
  return strips_[index];
}

void AdScreenPresenter::FollowScreenSize() {
  const UiRect screenRect = root_->screenRect();
  // An empty rect gives no usable size, so the last one stays.
  if (screenRect.width() <= 0 || screenRect.height() <= 0) return;
  auto& screen = AdRuntime::Current().screen();
  if (screenRect.width() == screen.width() && screenRect.height() == screen.height()) return;
  screen.SetSize(screenRect.width(), screenRect.height());
  // Layout comes after SetSize, so the banner is laid out with the new size already set.
  if (AdsManager* manager = AdsManager::Existing(); manager && manager->admobBannerView)
    manager->admobBannerView->Layout();
}

void AdScreenPresenter::ShowBanners() {
  const auto& banners = AdRuntime::Current().screen().banners();
  size_t shown = 0;
  for (const auto& banner : banners) {
    if (!banner.visible) continue;
    // `shown` counts visible banners only, so hidden ones leave no gap in the strips used.
    Strip& strip = StripAt(shown++);
    // Banner y grows downwards and UI y upwards: a banner at y 50 goes to -50, 50 pixels below the
    // top.
    strip.rect->anchoredPosition = {banner.x, -banner.y};
    strip.rect->sizeDelta = {banner.width, banner.height};
    // The label fills a third of the strip's height, as long as its one line fits the width.
    strip.label->fontSize = std::max(12.0f, std::min(banner.height * 0.35f, banner.width * 0.045f));
    strip.rect->entity().SetActive(true);
  }
  // Strips left from a frame with more banners are hidden, not destroyed.
  for (size_t i = shown; i < strips_.size(); ++i) strips_[i].rect->entity().SetActive(false);
}

void AdScreenPresenter::ShowFullScreenAd() {
  auto& screen = AdRuntime::Current().screen();
  const platform::adsim::FullScreenAd* ad = screen.current();
  if (fullScreen_->activeSelf() != (ad != nullptr)) fullScreen_->SetActive(ad != nullptr);
  if (!ad) return;
  title_->SetText(TestAdTitle(*ad));
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time has run out.
  const int secondsLeft = static_cast<int>(std::ceil(screen.secondsLeft()));
  if (ad->video) {
    countdown_->SetText(screen.watched() ? (ad->rewarded ? "Reward earned" : "Video over")
                                         : (ad->rewarded ? "Reward in " : "Ends in ") + std::to_string(secondsLeft) + " s");
    // Being 12 seconds into a 30-second video fills 0.4; a length of zero counts as full and
    // avoids the division.
    progress_->fillAmount = ad->length > 0 ? static_cast<float>(std::min(1.0, screen.shownFor() / ad->length)) : 1.0f;
  } else {
    // An ad that is not a video counts down to when it may be closed, and its bar fills over
    // closableAfter.
    countdown_->SetText(screen.CanClose() ? "" : "Close in " + std::to_string(secondsLeft) + " s");
    progress_->fillAmount =
        ad->closableAfter > 0 ? static_cast<float>(std::min(1.0, screen.shownFor() / ad->closableAfter)) : 1.0f;
  }
  if (skip_->entity().activeSelf() != screen.CanSkip()) skip_->entity().SetActive(screen.CanSkip());
  if (close_->entity().activeSelf() != screen.CanClose()) close_->entity().SetActive(screen.CanClose());
  // Skip and Close stand side by side while both show; either alone stands in the middle.
  const float spacing = screen.CanSkip() && screen.CanClose() ? kButtonSpacing : 0.0f;
  // When both show, their centres stand 260 apart; buttons 220 wide leave a gap of 40.
  PlaceOnButtonRow(*skip_, -spacing);
  PlaceOnButtonRow(*close_, spacing);
}

void AdScreenPresenter::LateUpdate() {
  // The size goes first, so the banners shown next use positions laid out for it.
  FollowScreenSize();
  ShowBanners();
  ShowFullScreenAd();
}
