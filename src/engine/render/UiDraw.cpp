/*
 * Collects a canvas's quads as shared vertex and index arrays plus a list of commands, each
 * covering a run of indices with one texture and clip.
 */
#include "engine/render/UiDraw.h"

void UiDrawList::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
  clip = {};
}

void UiDrawList::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                         const Texture* texture) {
  // The comparisons are strict, so a quad that only touches the clip's edge is kept. Taking min
  // and max first handles quads given with swapped corners.
  if (clip.enabled && (glm::any(glm::lessThan(glm::max(min, max), clip.min)) ||
                       glm::any(glm::greaterThan(glm::min(min, max), clip.max)))) {
    return;
  }
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color});
  vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
  vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color});
  vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
  const auto first = static_cast<uint32_t>(indices.size());
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  AddCommand(texture, first, 6);
}

void UiDrawList::AddCommand(const Texture* texture, uint32_t first, uint32_t count) {
  // Only the last command is a candidate, as joining an earlier one would change the order in
  // which overlapping quads blend.
  if (!commands.empty() && commands.back().texture == texture && commands.back().clip == clip &&
      commands.back().firstIndex + commands.back().indexCount == first) {
    commands.back().indexCount += count;
  } else {
    commands.push_back({texture, first, count, clip});
  }
}
