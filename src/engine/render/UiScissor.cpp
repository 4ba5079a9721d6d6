/*
 * Turns a clip rectangle into a pixel rectangle (x, y, width, height) by projecting its four
 * corners and taking their bounds.
 */
#include "engine/render/UiScissor.h"

#include <cmath>

glm::ivec4 UiScissor(const UiClip& clip, const glm::mat4& toClipSpace, const glm::ivec4& viewport) {
  glm::vec2 low(INFINITY), high(-INFINITY);
  for (const glm::vec2 corner :
       {clip.min, glm::vec2(clip.max.x, clip.min.y), clip.max, glm::vec2(clip.min.x, clip.max.y)}) {
    const glm::vec4 projected = toClipSpace * glm::vec4(corner, 0.0f, 1.0f);
    // A corner at or behind the eye has no usable projection, so the whole viewport is returned
    // and nothing is cut.
    if (projected.w <= 0.0f) return viewport;
    const glm::vec2 ndc = glm::vec2(projected) / projected.w;
    const glm::vec2 pixel = glm::vec2(viewport.x, viewport.y) + (ndc * 0.5f + 0.5f) * glm::vec2(viewport.z, viewport.w);
    low = glm::min(low, pixel);
    high = glm::max(high, pixel);
  }
  const glm::ivec2 from(glm::round(low));
  const glm::ivec2 to(glm::round(high));
  return {from, glm::max(to - from, glm::ivec2(0))};
}
