#pragma once

#include <glm/glm.hpp>

// An axis-aligned rectangle, min at the bottom-left (y up).
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // The point at normalized coordinates (0,0 bottom-left, 1,1 top-right).
  glm::vec2 At(glm::vec2 normalized) const { return min + size() * normalized; }
  // The overlap of two rects; empty (min == max) where they do not meet.
  UiRect Intersect(const UiRect& other) const {
    const glm::vec2 low = glm::max(min, other.min);
    return {low, glm::max(low, glm::min(max, other.max))};
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

// Maps an element's local layout coordinates to a target space (canvas units or
// draw space): target = offset + scale * local.
struct UiFrame {
  glm::vec2 offset{0.0f};
  glm::vec2 scale{1.0f};

  glm::vec2 Map(glm::vec2 local) const { return offset + scale * local; }
  UiRect Map(const UiRect& local) const {
    glm::vec2 a = Map(local.min), b = Map(local.max);
    return {glm::min(a, b), glm::max(a, b)};
  }
  // This frame followed by `inner` (inner's target is this frame's local space).
  UiFrame Then(const UiFrame& inner) const { return {Map(inner.offset), scale * inner.scale}; }
};
