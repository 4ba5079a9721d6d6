#include "game/ads/BannerPanelAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdRuntime.h"

void BannerPanelAnimator::Reflect(TypeBuilder<BannerPanelAnimator>& t) {
  t.Field("bannerRoom", &BannerPanelAnimator::bannerRoom, FieldRange{0.0, 1000.0})
      .Field("slideSeconds", &BannerPanelAnimator::slideSeconds, FieldRange{0.0, 10.0})
      .Field("squeeze", &BannerPanelAnimator::squeeze);
}

void BannerPanelAnimator::Awake() {
  rect_ = Get<RectTransform>();
  if (rect_) lastWritten_ = rect_->anchoredPosition;
}

float BannerPanelAnimator::RoomInCanvasUnits() const {
  float tallest = 0;
  for (const auto& strip : AdRuntime::Current().screen().banners()) tallest = std::max(tallest, strip.height);
  if (tallest <= 0 || !rect_) return bannerRoom;
  const float screenHeight = rect_->screenRect().height();
  const float canvasHeight = rect_->canvasRect().height();
  if (screenHeight <= 0 || canvasHeight <= 0) return bannerRoom;
  return tallest * canvasHeight / screenHeight;
}

void BannerPanelAnimator::Play(const std::string& stateName) {
  if (stateName != "TopBannerShow" && stateName != "BottomBannerShow" && stateName != "TopBannerHide" &&
      stateName != "BottomBannerHide") {
    Log::Error("BannerPanelAnimator has no state \"" + stateName + "\"");
    return;
  }
  state_ = stateName;
  AimAtState();
  if (slideSeconds <= 0) offset_ = target_;
  Place();
}

// The room is measured again each frame: the banner may load after the state was set, and a
// panel whose canvas is hidden has no size on screen until it shows.
void BannerPanelAnimator::AimAtState() {
  if (state_ == "TopBannerShow") target_ = {0, -RoomTaken(RoomInCanvasUnits(), false)};
  else if (state_ == "BottomBannerShow") target_ = {0, RoomTaken(RoomInCanvasUnits(), true)};
  else target_ = {0, 0};
}

// A panel that moves takes the whole room; one that squeezes only what the banner reaches
// into where the panel rests, so a panel well clear of the banner keeps its size.
float BannerPanelAnimator::RoomTaken(float room, bool bottomBanner) const {
  if (!squeeze || !rect_) return room;
  const UiRect placed = rect_->canvasRect();
  const UiRect canvas = CanvasBounds();
  if (placed.height() <= 0 || canvas.height() <= 0) return room;
  // Where the panel's near edge rests: the room now taken moved it that far from the banner.
  const float gap = bottomBanner ? placed.min.y - appliedRoom_ - canvas.min.y
                                 : canvas.max.y - (placed.max.y + appliedRoom_);
  return std::clamp(room - gap, 0.0f, room);
}

UiRect BannerPanelAnimator::CanvasBounds() const {
  const Entity* top = &entity();
  while (top->parent() && top->parent()->Get<RectTransform>()) top = top->parent();
  return top->Get<RectTransform>()->canvasRect();
}

void BannerPanelAnimator::Update() {
  AimAtState();
  // Another placement of the panel (a portrait layout) was applied without the offset.
  if (rect_ && rect_->anchoredPosition != lastWritten_) {
    applied_ = glm::vec2(0);
    appliedFactor_ = 1;
    appliedRoom_ = 0;
    Place();
  }
  if (offset_ == target_) return;
  const glm::vec2 gap = target_ - offset_;
  const float step = slideSeconds > 0 ? Time::unscaledDeltaTime() / slideSeconds : 1.0f;
  const float length = glm::length(gap);
  const float room = std::max(1.0f, RoomInCanvasUnits());
  offset_ = slideSeconds <= 0 || length <= step * room ? target_ : offset_ + gap / length * (step * room);
  Place();
}

// The offset is added to wherever the panel is placed, so other placements keep working.
void BannerPanelAnimator::Place() {
  if (!rect_) return;
  const glm::vec2 shift = squeeze ? SqueezeShift() : offset_;
  rect_->anchoredPosition += shift - applied_;
  applied_ = shift;
  lastWritten_ = rect_->anchoredPosition;
  if (!squeeze) return;
  const float factor = SqueezeFactor();
  Transform& transform = entity().transform();
  const glm::vec3 scale = transform.LocalScale();
  transform.SetLocalScale({scale.x / appliedFactor_ * factor, scale.y / appliedFactor_ * factor, scale.z});
  appliedFactor_ = factor;
  appliedRoom_ = std::abs(offset_.y);
}

// The panel's height in its parent's units loses the room taken.
float BannerPanelAnimator::SqueezeFactor() const {
  const float height = rect_->localRect().height() * entity().transform().LocalScale().y / appliedFactor_;
  if (height <= 0) return 1;
  return std::max(0.1f, (height - std::abs(offset_.y)) / height);
}

// Scaling happens about the pivot: this shift keeps the edge away from the banner where it was.
glm::vec2 BannerPanelAnimator::SqueezeShift() const {
  const float room = std::abs(offset_.y);
  return {0, offset_.y > 0 ? (1 - rect_->pivot.y) * room : -rect_->pivot.y * room};
}
