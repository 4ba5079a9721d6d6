#pragma once

#include <cstdint>

// What one rendered frame cost the GPU front end.
struct RenderStats {
  int drawCalls = 0;
  int64_t triangles = 0;
  int cameras = 0;
};
