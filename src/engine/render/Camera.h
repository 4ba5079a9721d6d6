#pragma once

#include <array>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/core/Reflection.h"
#include "engine/render/CullingMask.h"

// What a camera does with its part of the screen before drawing.
enum class CameraClear { SolidColor, DepthOnly, Nothing };

template <>
struct EnumNames<CameraClear> {
  static constexpr std::array<std::pair<CameraClear, const char*>, 3> names{{{CameraClear::SolidColor, "solidColor"},
                                                                             {CameraClear::DepthOnly, "depthOnly"},
                                                                             {CameraClear::Nothing, "nothing"}}};
};

// A perspective view from its entity's transform, looking down -Z. Cameras draw
// in ascending `depth`, each into its normalized viewport `rect` (x, y, width,
// height from the bottom-left). A weapon camera clears depth only and draws
// over the world camera.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  // On a screen narrower than this aspect (width / height) the view widens upwards and
  // downwards so it still shows the width it shows at this aspect: a held weapon framed
  // for landscape stays whole in a portrait window. 0 keeps `fieldOfView` at any shape.
  float fitWidthBelowAspect = 0.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
  CameraClear clearFlags = CameraClear::SolidColor;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  CullingMask cullingMask;

  static void Reflect(TypeBuilder<Camera>& t);

  // The enabled camera tagged "MainCamera", else the first enabled one; null when none.
  static Camera* main();

  // The camera's pixel rectangle (x, y, width, height) on the current screen.
  glm::ivec4 pixelRect() const;
  float aspect() const;
  // The vertical field of view drawn at the current aspect, in degrees.
  float VerticalFieldOfView() const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  // A ray from the camera through a screen pixel (origin bottom-left), starting on the near plane.
  Ray ScreenPointToRay(glm::vec2 pixel) const;
  // Screen pixel (origin bottom-left) of a world point; z is its distance in
  // front of the camera along the view axis (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  // The world point at a screen pixel and a distance z in front of the camera.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;

  void OnEnable() override;
  void OnDisable() override;
};
