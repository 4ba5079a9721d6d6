#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/UiDraw.h"

// The triangles of a screen-space canvas that may hide the 3D view behind them:
// all three corners at full opacity, unclipped, and on a texture with at least
// one fully opaque texel (untextured ones are plain white). The renderer marks
// where they are fully opaque in the depth buffer before a camera draws, so the
// scene under an opaque panel, a letterbox bar or the scope's shade is never
// shaded. Reuses its storage, so a steady frame allocates nothing.
class UiOccluders {
 public:
  struct Run {
    const Texture* texture;  // null: plain white
    uint32_t firstIndex;
    uint32_t indexCount;
  };

  void Gather(const UiDrawList& list);
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Run>& runs() const { return runs_; }

 private:
  void AddTriangle(const Texture* texture, const uint32_t* corners);

  std::vector<uint32_t> indices_;
  std::vector<Run> runs_;
};
