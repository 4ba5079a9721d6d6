#pragma once

#include <glm/glm.hpp>

#include "engine/core/ViewFrustum.h"

// One camera's view as the canvas system weighs it. A crowd's world-space canvases
// (a health bar over every enemy) cost a layout check and a new draw list each frame;
// one that every view shows a few pixels across, or that none shows, is refreshed
// only every few frames, its last draw list following its entity in between. A
// zoomed scope shows the far ones large, so those refresh every frame.
class CanvasView {
 public:
  static constexpr int kEveryFrame = 1;
  static constexpr int kSmall = 8;
  static constexpr int kUnseen = 16;

  CanvasView(const glm::mat4& viewProjection, const glm::vec3& eye, float verticalFieldOfViewDegrees);

  // Frames between refreshes of a canvas reaching `reach` metres around `centre`.
  int RefreshInterval(const glm::vec3& centre, float reach) const;

 private:
  ViewFrustum frustum_;
};
