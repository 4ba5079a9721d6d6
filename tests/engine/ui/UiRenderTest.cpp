/*
 * Renders whole frames of UI and checks the pixels that come back: flat colours, group fading,
 * text, world-space placement and masking. Each test builds boxes under a canvas, calls Render to
 * step the engine and refill the shared pixel buffer, then samples single pixels or counts bright
 * ones. The pixel helpers read whatever the last Render left, so a change to the scene shows only
 * after another Render.
 */
#include <memory>

#include <gmock/gmock.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "support/display/OffscreenDisplay.h"

namespace {

// Canvases drawn by the real renderer into an offscreen display (Mesa through
// EGL in CI, as the render tests do), read back pixel by pixel.
class UiRender : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  void SetUp() override {
    std::string error;
    // A failed open ends SetUp here and the test body is skipped; TearDown still runs, and
    // resetting the empty engine pointer does nothing.
    display = OpenOffscreenDisplay(kWidth, kHeight, &error);
    ASSERT_TRUE(display) << "UI rendering tests need an OpenGL context: " << error;
    RegisterUiTypes();
    engine = std::make_unique<Engine>();
    engine->System<RenderSystem>().AttachDisplay(display.get());
    Entity* eye = CreateEntity("camera");
    eye->transform().SetPosition({0, 0, 10});
    // Opaque black, so a pixel no UI covers reads as zero and half-transparent white blends to mid
    // grey.
    eye->Add<Camera>()->backgroundColor = {0, 0, 0, 1};
    canvas = MakeCanvas(RenderMode::ScreenSpaceOverlay);
    // Matching the display size makes one canvas unit one pixel, so box coordinates can be used
    // directly as pixel coordinates.
    canvas->referenceResolution = {kWidth, kHeight};
  }
  void TearDown() override {
    // The renderer was given a raw pointer to the display, so the engine has to go first.
    engine.reset();
    display.reset();
  }
  static Canvas* MakeCanvas(RenderMode mode) {
    Entity* e = CreateEntity("canvas");
    e->Add<RectTransform>();
    auto* c = e->Add<Canvas>();
    c->renderMode = mode;
    return c;
  }
  // Anchors and pivot sit at the bottom-left, so min and max are offsets from the parent's
  // bottom-left corner: {20, 20} to {100, 80} gives an 80 by 60 box.
  static Entity* Box(Entity* parent, glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    Entity* e = CreateEntity("box", parent);
    auto* rect = e->Add<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->pivot = {0, 0};
    rect->anchoredPosition = min;
    rect->sizeDelta = max - min;
    e->Add<Image>()->color = color;
    return e;
  }
  void Render() {
    engine->Step(1.0f / 60.0f, true);
    ASSERT_TRUE(display->ReadPixels(pixels));
  }
  // Four bytes per pixel, rows in canvas order from the bottom: Pixel(60, 50) starts at byte (50 *
  // 320 + 60) * 4 = 64240. Coordinates are not range-checked.
  glm::vec4 Pixel(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  }
  // Counts by green alone, so white and green count but red does not; x1 and y1 are exclusive.
  int BrightPixels(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) count += Pixel(x, y).g > 0.5f ? 1 : 0;
    }
    return count;
  }

  std::unique_ptr<Display> display;
  std::unique_ptr<Engine> engine;
  Canvas* canvas = nullptr;
  std::vector<uint8_t> pixels;
};

// Compares each colour channel separately and ignores alpha.
MATCHER_P2(NearRgb, expected, tolerance, "") {
  *result_listener << "colour (" << arg.r << ", " << arg.g << ", " << arg.b << ")";
  return glm::all(glm::lessThanEqual(glm::abs(glm::vec3(arg) - glm::vec3(expected)), glm::vec3(tolerance)));
}

TEST_F(UiRender, ImagesGroupsAndTextReachTheScreen) {
  Box(&canvas->entity(), {20, 20}, {100, 80}, {1, 0, 0, 1});
  Entity* faded = Box(&canvas->entity(), {120, 20}, {200, 80}, {1, 1, 1, 1});
  faded->Add<CanvasGroup>()->alpha = 0.5f;
  Entity* label = Box(&canvas->entity(), {20, 100}, {300, 170}, {0, 0, 0, 0});
  // The label only provides a rectangle for the text, so its own image is switched off.
  label->Get<Image>()->SetEnabled(false);
  auto* text = CreateEntity("text", label)->Add<Text>();
  text->entity().Add<RectTransform>()->Stretch();
  text->text = "WWW";
  text->fontSize = 48;
  Render();
  EXPECT_THAT(Pixel(60, 50), NearRgb(glm::vec4(1, 0, 0, 1), 0.02f));
  // White at alpha 0.5 over black; an 8-bit channel cannot hold exactly 0.5, hence the tolerance.
  EXPECT_THAT(Pixel(160, 50), NearRgb(glm::vec4(0.5f, 0.5f, 0.5f, 1), 0.03f));
  EXPECT_GT(BrightPixels(20, 100, 300, 170), 300) << "the glyphs drew from the uploaded atlas";
  // Right of the faded box and below the label, so the background must show.
  EXPECT_THAT(Pixel(250, 50), NearRgb(glm::vec4(0, 0, 0, 1), 0.02f));
  canvas->SetEnabled(false);
  Render();
  EXPECT_THAT(Pixel(60, 50), NearRgb(glm::vec4(0, 0, 0, 1), 0.02f)) << "a disabled canvas draws nothing";
}

TEST_F(UiRender, WorldSpaceCanvasDrawsWhereItsTransformPutsIt) {
  Canvas* world = MakeCanvas(RenderMode::WorldSpace);
  world->Get<RectTransform>()->sizeDelta = {100, 100};
  // 100 canvas units become 2 world units, small enough to leave the screen's corner uncovered.
  world->transform().SetLocalScale(glm::vec3(0.02f));
  Box(&world->entity(), {0, 0}, {100, 100}, {0, 1, 0, 1});
  Render();
  EXPECT_THAT(Pixel(kWidth / 2, kHeight / 2), NearRgb(glm::vec4(0, 1, 0, 1), 0.02f));
  EXPECT_THAT(Pixel(5, 5), NearRgb(glm::vec4(0, 0, 0, 1), 0.02f));
}

// A green child far larger than its masked parent shows only inside the parent.
TEST_F(UiRender, MaskScissorsItsSubtreeOnScreenAndInTheWorld) {
  Entity* view = Box(&canvas->entity(), {40, 40}, {120, 120}, {0, 0, 0, 0});
  view->Add<RectMask>();
  // Offsets are from the view's corner at {40, 40}, so this child spans {0, 0} to {320, 180}, the
  // whole screen; only the mask holds it to 80 by 80.
  Box(view, {-40, -40}, {280, 140}, {0, 1, 0, 1});
  Canvas* world = MakeCanvas(RenderMode::WorldSpace);
  world->Get<RectTransform>()->sizeDelta = {100, 100};
  world->transform().SetLocalScale(glm::vec3(0.02f));
  // Moves the world canvas wholly into the right half, so the left half counts only the
  // screen-space view.
  world->transform().SetPosition({3, 0, 0});
  Entity* worldView = Box(&world->entity(), {25, 25}, {75, 75}, {0, 0, 0, 0});
  worldView->Add<RectMask>();
  // Covers the full 100 by 100 canvas, four times the area of its 50 by 50 view.
  Box(worldView, {-25, -25}, {75, 75}, {0, 1, 0, 1});
  Render();
  EXPECT_EQ(BrightPixels(0, 0, 160, kHeight), 80 * 80) << "the screen-space view, exactly";
  EXPECT_EQ(BrightPixels(0, 0, 40, kHeight) + BrightPixels(120, 0, 160, kHeight), 0);
  const int worldPixels = BrightPixels(160, 0, kWidth, kHeight);
  EXPECT_GT(worldPixels, 0);
  // Removes just the mask component and keeps the view entity with its child. The screen-space
  // mask stays, so its child cannot spill into the right half and inflate the count.
  Destroy(static_cast<Component*>(worldView->Get<RectMask>()));
  Render();
  EXPECT_GT(BrightPixels(160, 0, kWidth, kHeight), worldPixels * 2) << "unmasked, the world child shows whole";
}

}  // namespace
