#pragma once

#include <glm/glm.hpp>

#include "engine/render/UiDraw.h"

// The window-pixel box (x, y, width, height) a UI clip rectangle covers once
// `toClipSpace` takes the draw list's space to clip space and the viewport maps
// it to pixels. Exact for screen-space canvases; for a world-space canvas the
// box round the projected rectangle (exact when the canvas faces the camera).
// The whole viewport when part of the rectangle is behind the camera.
glm::ivec4 UiScissor(const UiClip& clip, const glm::mat4& toClipSpace, const glm::ivec4& viewport);
