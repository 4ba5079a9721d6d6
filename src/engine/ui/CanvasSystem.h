#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"

class Canvas;

// Keeps the enabled canvases and, after LateUpdate, lays each out, fills its
// draw list and hands it to the renderer. Headless runs do the same; the
// renderer simply draws nothing.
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

  // The screen's size in pixels, as the renderer lays out for it.
  static glm::vec2 ScreenSize();

 private:
  std::vector<Canvas*> canvases_;
  uint64_t nextRegistration_ = 1;
};
