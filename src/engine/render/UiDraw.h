#pragma once
#include <cstdint>
#include <vector>
#include <glm/glm.hpp>
class Texture;
struct UiVertex { glm::vec2 position; glm::vec2 uv; glm::vec4 color; };
struct UiDrawCommand { const Texture* texture; uint32_t firstIndex; uint32_t indexCount; };  // null texture = plain white
// One canvas' geometry for one frame. Screen space: pixels, origin bottom-left, y up.
// World space: canvas units transformed by `model`, drawn by each world camera with depth test.
struct UiDrawList {
  std::vector<UiVertex> vertices; std::vector<uint32_t> indices; std::vector<UiDrawCommand> commands;
  bool worldSpace = false; glm::mat4 model{1.0f}; int sortOrder = 0;
  void Clear();   // keeps capacity
  void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, const Texture* texture); // merges into the last command when the texture matches
};
