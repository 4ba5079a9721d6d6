#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

// One camera's view for drawing, taken from the Camera component.
struct CameraView {
  glm::ivec4 viewport;
  CameraClear clear;
  glm::vec4 background;
  glm::mat4 view;
  glm::mat4 projection;
  glm::mat4 viewProjection;
  glm::vec3 position;
  glm::vec3 right;
  glm::vec3 up;
  CullingMask mask;
};

// The scene's light and fog as the lit shaders take it.
struct SceneLighting {
  static constexpr int kMaxPointLights = 4;
  glm::vec3 ambient{0.0f};
  glm::vec3 sunDirection{0.0f, 1.0f, 0.0f};  // towards the sun
  glm::vec3 sunColor{0.0f};
  FogMode fogMode = FogMode::None;
  glm::vec3 fogColor{0.0f};
  glm::vec3 fogParams{0.0f};  // start, end, density
  int pointCount = 0;
  std::array<glm::vec4, kMaxPointLights> pointPositionRange{};
  std::array<glm::vec3, kMaxPointLights> pointColor{};
};
