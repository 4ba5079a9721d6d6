/*
 * Renders into an offscreen display, reads the pixels back for tests and builds small scenes for
 * them. SetUp opens the display and attaches it to a new engine; a test then adds entities, calls
 * RenderFrame and checks colours in the pixel copy that call leaves behind. Near gives those
 * checks some room for rounding.
 */
#include "RenderTestSupport.h"

#include <gmock/gmock.h>

#include "engine/core/Entity.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/particles/ParticleTypes.h"

void LoadGalleryWithoutUi() {
  SceneBlueprint blueprint = ReadSceneFile("scenes/gallery.json");
  nlohmann::json& entities = blueprint.doc["entities"];
  for (auto it = entities.begin(); it != entities.end();) {
    // erase returns the iterator after the removed entry, so only a kept entry is stepped over;
    // advancing after an erase would skip its neighbour.
    it = it->value("id", "") == "ui_gallery" ? entities.erase(it) : it + 1;
  }
  WakeEntities(BuildScene(blueprint, SceneManager::CreateScene(blueprint.name)));
}

void OffscreenRenderTest::SetUp() {
  std::string error;
  display_ = OpenOffscreenDisplay(kWidth, kHeight, &error);
  ASSERT_TRUE(display_) << "rendering tests need an OpenGL context: " << error;
  RegisterRenderTypes();
  RegisterParticleTypes();
  engine_ = std::make_unique<Engine>();
  renderSystem().AttachDisplay(display_.get());
}

void OffscreenRenderTest::TearDown() {
  // The render system was given a bare pointer to the display, so the engine goes first.
  engine_.reset();
  display_.reset();
}

void OffscreenRenderTest::RenderFrame() {
  engine_->Step(1.0f / 60.0f, true);
  ASSERT_TRUE(display_->ReadPixels(pixels_));
}

glm::vec4 OffscreenRenderTest::Pixel(int x, int y) const {
  // No channel read from the buffer is below 0, so -1 cannot be taken for a drawn colour.
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return glm::vec4(-1.0f);
  // Four bytes per pixel, row after row: Pixel(2, 1) starts at byte (1 * 320 + 2) * 4 = 1288.
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * kWidth + x) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

int OffscreenRenderTest::CountPixelsNotNear(glm::vec4 color) const {
  int count = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) count += Near(Pixel(x, y), color) ? 0 : 1;
  }
  return count;
}

Camera* AddCamera(const char* name, glm::vec3 position, glm::vec4 background, float depth) {
  Entity* e = CreateEntity(name);
  e->transform().SetPosition(position);
  auto* camera = e->Add<Camera>();
  camera->backgroundColor = background;
  camera->depth = depth;
  return camera;
}

MeshRenderer* AddBox(const char* name, glm::vec3 position, glm::vec3 size, std::shared_ptr<Material> material) {
  Entity* e = CreateEntity(name);
  e->transform().SetPosition(position);
  auto* renderer = e->Add<MeshRenderer>();
  renderer->mesh = MeshShape::Box;
  renderer->size = size;
  renderer->materials = {std::move(material)};
  return renderer;
}

bool Near(glm::vec4 actual, glm::vec4 expected, float tolerance) {
  const glm::vec4 d = glm::abs(actual - expected);
  // Alpha is left out: two colours that differ only there count as near.
  return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
}
