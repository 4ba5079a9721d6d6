#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>
class Texture;
struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};
// A rectangle of the list's space outside which nothing of a command shows.
struct UiClip {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  bool enabled = false;
  friend bool operator==(const UiClip&, const UiClip&) = default;
};
struct UiDrawCommand {
  const Texture* texture;
  uint32_t firstIndex;
  uint32_t indexCount;
  UiClip clip;
};  // null texture = plain white
// One canvas' geometry for one frame. Screen space: pixels, origin bottom-left, y up.
// World space: canvas units transformed by `model`, drawn by each world camera with depth test.
// Quads added while a clip is set are cut to it by the renderer (a scissor);
// those wholly outside it are left out of the list.
struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;
  bool worldSpace = false;
  glm::mat4 model{1.0f};
  int sortOrder = 0;
  UiClip clip;
  void Clear();  // keeps capacity; clears the clip
  void SetClip(const UiClip& to) { clip = to; }
  void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, const Texture* texture);
  // Files indices [first, first + count) under the current clip, merging into the
  // last command when the texture and clip match and the indices follow on.
  void AddCommand(const Texture* texture, uint32_t first, uint32_t count);
};
