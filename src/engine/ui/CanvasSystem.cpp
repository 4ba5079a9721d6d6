/*
 * Keeps the registered canvases in draw order and runs their frame. PostLateUpdate collects the
 * camera views, then schedules, lays out and draws each canvas in turn, and finally submits the
 * draw lists to the renderer. Fonts queued while the lists are being built have their atlases
 * flushed between the last build and the first submission. LayoutAll serves callers that need
 * fresh rects at once and ignores the refresh schedule.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"

// Gives a new number on each call, even for a canvas already listed, so one that is enabled again
// draws after others of equal sortingOrder.
uint64_t CanvasSystem::Add(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
  return nextRegistration_++;
}

void CanvasSystem::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

void CanvasSystem::FlushAtlasBeforeDrawing(const std::shared_ptr<Font>& font) {
  if (std::find(fontsToFlush_.begin(), fontsToFlush_.end(), font) == fontsToFlush_.end()) fontsToFlush_.push_back(font);
}

std::shared_ptr<Font> CanvasSystem::FallbackFont() {
  // A failed load is remembered, so the file is tried and the error logged only once.
  if (fallbackFont_ || reportedNoFallback_) return fallbackFont_;
  std::string error;
  fallbackFont_ = Font::LoadFile(Font::kSystemFallback, &error);
  if (fallbackFont_) {
    fallbackFont_->name = "DejaVuSans";
  } else {
    reportedNoFallback_ = true;
    Log::Error(std::string("UI font: no usable ") + Font::kDefaultAsset + " and " + Font::kSystemFallback +
               " is unusable (" + error + ")");
  }
  return fallbackFont_;
}

glm::vec2 CanvasSystem::ScreenSize() {
  // A zero-sized screen would lead Canvas::ComputeScale to log2(0); a floor of one pixel keeps the
  // scale finite.
  return glm::max(glm::vec2(Engine::Current().System<RenderSystem>().screenSize()), glm::vec2(1.0f));
}

void CanvasSystem::SortCanvases() {
  const auto drawsFirst = [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->registration() < b->registration();
  };
  // The order is total, so a list already in it (most frames) needs no sort.
  if (!std::is_sorted(canvases_.begin(), canvases_.end(), drawsFirst)) {
    std::sort(canvases_.begin(), canvases_.end(), drawsFirst);
  }
}

void CanvasSystem::LayoutAll() {
  SortCanvases();
  for (Canvas* canvas : canvases_) canvas->Layout();
}

void CanvasSystem::LayoutDue() {
  SortCanvases();
  for (Canvas* canvas : canvases_) canvas->LayoutWhenDue();
}

void CanvasSystem::CollectViews() {
  views_.clear();
  const RenderSystem* render = Engine::Current().FindSystem<RenderSystem>();
  // Leaves the views empty, which makes every canvas refresh this frame.
  if (!render) return;
  for (const Camera* camera : render->cameras()) {
    views_.emplace_back(camera->ViewProjectionMatrix(), camera->transform().Position(), camera->VerticalFieldOfView());
  }
}

void CanvasSystem::PostLateUpdate() {
  if (canvases_.empty()) return;
  ++frame_;
  CollectViews();
  SortCanvases();
  // Each canvas is laid out and drawn on its own, so one pass does both, loading the
  // canvases a few ahead (a crowd's are cache misses apiece).
  constexpr size_t kCanvasAhead = 8;
  constexpr size_t kDataAhead = 4;
  constexpr size_t kParentAhead = 2;
  for (size_t i = 0; i < canvases_.size(); ++i) {
    // Staged by distance: at i = 0 this asks for canvas 8 itself, canvas 4's entity and canvas 2's
    // parent. The parent comes last because finding it reads the entity.
    if (i + kCanvasAhead < canvases_.size()) PrefetchObject(canvases_[i + kCanvasAhead]);
    if (i + kDataAhead < canvases_.size()) canvases_[i + kDataAhead]->LoadAhead();
    if (i + kParentAhead < canvases_.size()) canvases_[i + kParentAhead]->LoadParentAhead();
    Canvas& canvas = *canvases_[i];
    canvas.ScheduleRefresh(views_, frame_);
    canvas.LayoutWhenDue();
    canvas.DrawWhenDue();
  }
  for (const auto& font : fontsToFlush_) font->FlushAtlas();
  fontsToFlush_.clear();
  RenderSystem& render = Engine::Current().System<RenderSystem>();
  for (Canvas* canvas : canvases_) render.SubmitUi(&canvas->drawList());
}
