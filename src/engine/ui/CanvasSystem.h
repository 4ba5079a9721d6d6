#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/ui/CanvasView.h"

class Canvas;
class Font;

// Keeps the enabled canvases and, after LateUpdate, lays each out, fills its
// draw list (a crowd's small world-space canvases only every few frames, weighed by
// the enabled cameras' views), copies the glyph atlases those lists drew from into their textures
// and hands the lists to the renderer. Headless runs do the same; the renderer
// simply draws nothing. It also keeps this engine's fallback UI font.
class CanvasSystem : public EngineSystem {
 public:
  int Order() const override { return 900; }
  void PostLateUpdate() override;

  uint64_t Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  // Enabled canvases, lowest sortingOrder first (equal orders: first enabled first).
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  // Sorts and lays out every enabled canvas.
  void LayoutAll();
  // Sorts and lays out the canvases whose refresh is due (see Canvas::ScheduleRefresh).
  void LayoutDue();

  // A font whose glyphs were placed into a draw list this frame: its atlas is
  // copied into its texture once every list is filled.
  void FlushAtlasBeforeDrawing(const std::shared_ptr<Font>& font);
  // The system's DejaVu Sans when the assets have no UI font; null (and said
  // once) when that is unusable too.
  std::shared_ptr<Font> FallbackFont();

  // The screen's size in pixels, as the renderer lays out for it.
  static glm::vec2 ScreenSize();

 private:
  void SortCanvases();
  void CollectViews();

  std::vector<Canvas*> canvases_;
  std::vector<CanvasView> views_;
  uint64_t frame_ = 0;
  uint64_t nextRegistration_ = 1;
  std::vector<std::shared_ptr<Font>> fontsToFlush_;
  std::shared_ptr<Font> fallbackFont_;
  bool reportedNoFallback_ = false;
};
