#pragma once

// The drawing surface's size in pixels. The frame loop sets it from the window
// (drawable size) each frame; headless runs keep the default. UI layout and
// pointer mapping read it.
struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
};
