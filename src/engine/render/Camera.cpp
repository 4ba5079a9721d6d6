/*
 * Turns a camera's settings and transform into view and projection matrices, rays, and mappings
 * between world and screen. The pixel rectangle gives the aspect, the aspect may widen the
 * vertical field of view, and projection and screen mapping both use the results, so they agree
 * with each other. Enabling and disabling the component adds it to and removes it from the
 * RenderSystem, whose list main searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/RenderSystem.h"

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("fitWidthBelowAspect", &Camera::fitWidthBelowAspect)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("rect", &Camera::rect)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask);
}

// Takes the first camera tagged MainCamera, else the first in the list; null without an engine, a
// render system or any camera.
Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  RenderSystem* system = Engine::Current().FindSystem<RenderSystem>();
  if (!system) return nullptr;
  const auto& cameras = system->cameras();
  for (Camera* camera : cameras) {
    if (camera->entity().CompareTag("MainCamera")) return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() { Engine::Current().System<RenderSystem>().Add(*this); }

void Camera::OnDisable() { Engine::Current().System<RenderSystem>().Remove(*this); }

glm::ivec4 Camera::pixelRect() const {
  const glm::vec2 screen = Engine::Current().System<RenderSystem>().screenSize();
  const glm::vec4 r = glm::clamp(rect, glm::vec4(0.0f), glm::vec4(1.0f));
  // Edges are rounded rather than sizes, so neighbouring views share an edge without a gap: on a
  // screen 101 wide, two halves cover 0 to 51 and 51 to 101. The minimum of one pixel below keeps
  // aspect from dividing by zero.
  const glm::vec2 min = glm::round(glm::vec2(r.x, r.y) * screen);
  const glm::vec2 max = glm::round(glm::min(glm::vec2(r.x + r.z, r.y + r.w), glm::vec2(1.0f)) * screen);
  return {min.x, min.y, std::max(1.0f, max.x - min.x), std::max(1.0f, max.y - min.y)};
}

float Camera::aspect() const {
  const glm::ivec4 r = pixelRect();
  return static_cast<float>(r.z) / static_cast<float>(r.w);
}

float Camera::VerticalFieldOfView() const {
  const float degrees = std::clamp(fieldOfView, 1e-2f, 179.0f);
  const float screenAspect = aspect();
  if (fitWidthBelowAspect <= 0.0f || screenAspect >= fitWidthBelowAspect) return degrees;
  // Keeps the width seen at fitWidthBelowAspect by growing the height as the screen narrows. With
  // 60 degrees, a limit of 1.6 and an aspect of 0.8, the tangent doubles from 0.577 to 1.155,
  // which gives about 98 degrees.
  const float tanHalf = std::tan(glm::radians(degrees) * 0.5f) * fitWidthBelowAspect / screenAspect;
  return std::min(glm::degrees(2.0f * std::atan(tanHalf)), 179.0f);
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Scale never distorts the view: only position and rotation count.
  return glm::inverse(glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation()));
}

glm::mat4 Camera::ProjectionMatrix() const {
  // The perspective division needs a near plane above zero and a far plane beyond it, whatever the
  // fields hold.
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspective(glm::radians(VerticalFieldOfView()), aspect(), nearPlane, farPlane);
}

// The ray starts on the near plane, not at the camera, and aims at the same pixel one unit deeper.
Ray Camera::ScreenPointToRay(glm::vec2 pixel) const {
  const glm::vec3 nearPoint = ScreenToWorldPoint({pixel, std::max(nearClipPlane, 1e-4f)});
  const glm::vec3 farPoint = ScreenToWorldPoint({pixel, std::max(nearClipPlane, 1e-4f) + 1.0f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

// The returned z is the depth along the view direction. It is negative behind the camera, where x
// and y come out mirrored, so callers must check it before using them.
glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::ivec4 r = pixelRect();
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix() * view;
  const glm::vec2 ndc = glm::vec2(clip) / (clip.w != 0.0f ? clip.w : 1e-6f);
  return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (ndc.y * 0.5f + 0.5f) * r.w, -view.z};
}

// Takes screen.z as view depth, as WorldToScreenPoint returns it, not as distance from the camera.
// In an 800 by 600 view at the origin, pixel x = 600 gives ndc 0.5; at depth 10 and 60 degrees
// that is about 3.85 to the right.
glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const glm::ivec4 r = pixelRect();
  const glm::vec2 ndc((screen.x - r.x) / r.z * 2.0f - 1.0f, (screen.y - r.y) / r.w * 2.0f - 1.0f);
  const float tanHalf = std::tan(glm::radians(VerticalFieldOfView()) * 0.5f);
  // A point at view depth z lies at x = ndc.x * z * tan * aspect, y = ndc.y * z * tan.
  const glm::vec3 view(ndc.x * screen.z * tanHalf * aspect(), ndc.y * screen.z * tanHalf, -screen.z);
  const Transform& t = transform();
  return t.Position() + t.Rotation() * view;
}
