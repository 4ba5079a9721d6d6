#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "support/display/OffscreenDisplay.h"

// An engine drawing into an offscreen display. A machine that cannot give a GL
// context fails these tests: CI must provide one (Mesa llvmpipe through EGL).
class OffscreenRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  void SetUp() override;
  void TearDown() override;

  // Steps one frame with rendering and reads it back.
  void RenderFrame();
  glm::vec4 Pixel(int x, int y) const;
  glm::vec4 Pixel(glm::vec2 at) const { return Pixel(static_cast<int>(at.x), static_cast<int>(at.y)); }
  // How many pixels differ from `color` by more than a small tolerance.
  int CountPixelsNotNear(glm::vec4 color) const;

  RenderSystem& renderSystem() { return engine_->System<RenderSystem>(); }
  std::unique_ptr<Display> display_;
  std::unique_ptr<Engine> engine_;
  std::vector<uint8_t> pixels_;
};

// The gallery scene without its UI section, whose widget types live in the UI
// library above this one.
void LoadGalleryWithoutUi();

// A camera at `position` looking down -Z with a plain background.
Camera* AddCamera(const char* name, glm::vec3 position, glm::vec4 background, float depth = 0.0f);
// An entity with a box of `size` drawn with `material`.
MeshRenderer* AddBox(const char* name, glm::vec3 position, glm::vec3 size, std::shared_ptr<Material> material);

bool Near(glm::vec4 actual, glm::vec4 expected, float tolerance = 2.5f / 255.0f);

MATCHER_P(NearColor, expected, "") {
  *result_listener << "colour (" << arg.r << ", " << arg.g << ", " << arg.b << ", " << arg.a << ")";
  return Near(arg, expected);
}
