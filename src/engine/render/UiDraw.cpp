#include "engine/render/UiDraw.h"

void UiDrawList::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
}

void UiDrawList::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                         const Texture* texture) {
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color});
  vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
  vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color});
  vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
  const auto first = static_cast<uint32_t>(indices.size());
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  if (!commands.empty() && commands.back().texture == texture &&
      commands.back().firstIndex + commands.back().indexCount == first) {
    commands.back().indexCount += 6;
  } else {
    commands.push_back({texture, first, 6});
  }
}
