/*
 * Checks how rects are worked out from anchors, pivot, size and scale, and how a canvas turns its
 * units into screen pixels. Tests change the fields of a rect or canvas, run a forced update or a
 * whole frame, and only then read the result, because the rects are outputs of that pass. Rects
 * have their origin at the bottom left with y upwards; canvasRect is in canvas units and
 * screenRect in pixels. The last test also turns the screen to see one placement swapped for
 * another and back.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/PortraitLayout.h"

namespace {

class Layout : public UiTest {};

struct RectCase {
  const char* what;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  UiRect expected;
};

// The anchors mark a span in the parent, sizeDelta is added to that span, and the pivot lands at
// the anchor point plus anchoredPosition. Centred: (640, 360) + (10, 20) = (650, 380), and half of
// 100 x 50 on each side gives (600, 355) to (700, 405). Stretched: the span is 1280 x 720, so -20
// leaves 1260 x 700, 10 in from each edge.
TEST_F(Layout, AnchorsPivotAndSizeDeltaPlaceTheRectInItsParent) {
  const std::vector<RectCase> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {{600, 355}, {700, 405}}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 100}, {{20, 600}, {220, 700}}},
      {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {{1225, 5}, {1275, 55}}},
      {"stretched, inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {{10, 10}, {1270, 710}}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {{0, 640}, {1280, 720}}},
      {"left half, shifted", {0, 0}, {0.5f, 1}, {0, 0}, {30, 0}, {0, 0}, {{30, 0}, {670, 720}}},
  };
  Canvas* canvas = MakeCanvas();
  auto* rect = CreateEntity("e", &canvas->entity())->Add<RectTransform>();
  for (const RectCase& c : cases) {
    // One rect serves all the cases, so each must set every placement field or it would inherit
    // values from the case before.
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->pivot = c.pivot;
    rect->anchoredPosition = c.anchoredPosition;
    rect->sizeDelta = c.sizeDelta;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(rect->canvasRect(), c.expected) << c.what;
  }
}

TEST_F(Layout, ChildrenLayOutInTheNearestRectTransformAncestor) {
  Canvas* canvas = MakeCanvas();
  Entity* panel = Element("panel", &canvas->entity(), {400, 300}, {200, 100});
  Entity* plain = CreateEntity("no rect", panel);
  auto* child = CreateEntity("child", plain)->Add<RectTransform>();
  // The entity between has no rect, so the stretch covers the panel; -20 then takes 10 off each
  // side, and 300 to 500 becomes 310 to 490.
  child->Stretch();
  child->sizeDelta = {-20, -20};
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(panel->Get<RectTransform>()->canvasRect(), (UiRect{{300, 250}, {500, 350}}));
  EXPECT_EQ(child->canvasRect(), (UiRect{{310, 260}, {490, 340}}));
}

TEST_F(Layout, LocalScaleScalesTheElementAndItsChildrenAboutThePivot) {
  Canvas* canvas = MakeCanvas();
  Entity* panel = Element("panel", &canvas->entity(), {400, 300}, {200, 100});
  // About the centre (400, 300), 200 x 100 becomes 400 x 50. The child inherits the scale, so its
  // 20 x 20 becomes 40 x 10.
  panel->transform().SetLocalScale({2, 0.5f, 1});
  auto* child = Element("child", panel, {0, 0}, {20, 20})->Get<RectTransform>();
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(panel->Get<RectTransform>()->canvasRect(), (UiRect{{200, 275}, {600, 325}}));
  // The child centres on the panel's bottom-left corner, which the scale moved to (200, 275).
  EXPECT_EQ(child->canvasRect(), (UiRect{{180, 270}, {220, 280}}));
}

struct ScreenCase {
  glm::ivec2 screen;
  // 0 follows the width ratio and 1 the height ratio; values between blend them by powers, so 0.5
  // gives the square root of their product. Expand does not use it.
  float match;
  float expectedScale;
  ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
};

// A corner button laid out for 1280x720 keeps its corner, margin and proportions.
TEST_F(Layout, ReferenceResolutionScalingHoldsLayoutsOnAnyScreen) {
  // At 2400 x 1080 the ratios are 1.875 and 1.5: match 0 gives 1.875, match 1 gives 1.5, and 0.5
  // gives about 1.677. Expand on 720 x 1280 takes the smaller of 0.5625 and 1.778.
  const std::vector<ScreenCase> cases = {
      {{1280, 720}, 0.5f, 1.0f},
      {{1920, 1080}, 0.5f, 1.5f},
      {{800, 600}, 0.5f, std::sqrt(800.0f / 1280.0f * 600.0f / 720.0f)},
      {{2400, 1080}, 0.5f, std::sqrt(2400.0f / 1280.0f * 1080.0f / 720.0f)},
      {{2400, 1080}, 0.0f, 2400.0f / 1280.0f},
      {{2400, 1080}, 1.0f, 1.5f},
      {{800, 600}, 1.0f, 600.0f / 720.0f},
      // Expand: the smaller ratio, so the whole reference fits in portrait and ultra-wide windows.
      {{720, 1280}, 0.5f, 720.0f / 1280.0f, ScreenMatchMode::Expand},
      {{2560, 1080}, 0.5f, 1.5f, ScreenMatchMode::Expand},
      {{2560, 1440}, 0.5f, 2.0f, ScreenMatchMode::Expand},
  };
  Canvas* canvas = MakeCanvas();
  auto* corner = CreateEntity("corner", &canvas->entity())->Add<RectTransform>();
  corner->SetAnchors({1, 1}, {1, 1});
  corner->pivot = {1, 1};
  corner->anchoredPosition = {-20, -20};
  corner->sizeDelta = {200, 80};
  for (const ScreenCase& c : cases) {
    SetScreen(c.screen);
    canvas->matchWidthOrHeight = c.match;
    canvas->screenMatchMode = c.mode;
    Canvas::ForceUpdateCanvases();
    const float s = c.expectedScale;
    const glm::vec2 screen(c.screen);
    EXPECT_NEAR(canvas->pixelsPerUnit(), s, 1e-4f) << c.screen.x << "x" << c.screen.y;
    // Margin and size grow by the same factor. At 1920 x 1080 the scale is 1.5, so the right edge
    // is at 1920 - 30 = 1890 and the width is 300 pixels.
    const UiRect px = corner->screenRect();
    EXPECT_NEAR(px.max.x, screen.x - 20 * s, 0.01f);
    EXPECT_NEAR(px.max.y, screen.y - 20 * s, 0.01f);
    EXPECT_NEAR(px.width(), 200 * s, 0.01f);
    EXPECT_NEAR(px.height(), 80 * s, 0.01f);
  }
}

TEST_F(Layout, ConstantPixelSizeUsesTheScaleFactor) {
  SetScreen({1920, 1080});
  Canvas* canvas = MakeCanvas();
  canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
  canvas->scaleFactor = 2.0f;
  auto* e = Element("e", &canvas->entity(), {50, 50}, {100, 100})->Get<RectTransform>();
  Canvas::ForceUpdateCanvases();
  // The screen is divided by the factor, 1920 / 2 by 1080 / 2, and no reference resolution enters
  // into it. The element's 100 units then cover 200 pixels.
  EXPECT_EQ(canvas->size(), glm::vec2(960, 540));
  EXPECT_EQ(e->screenRect(), (UiRect{{0, 0}, {200, 200}}));
}

TEST_F(Layout, InactiveSubtreesAndNestedCanvasesStayOutOfTheLayout) {
  Canvas* canvas = MakeCanvas();
  Entity* hidden = Element("hidden", &canvas->entity(), {10, 10}, {10, 10});
  hidden->SetActive(false);
  Entity* nested = Element("nested", &canvas->entity(), {10, 10}, {10, 10});
  // Becoming a canvas takes this entity, along with its child, out of the outer canvas's nodes.
  nested->Add<Canvas>();
  Element("inside nested", nested, {10, 10}, {10, 10});
  Canvas::ForceUpdateCanvases();
  std::vector<std::string> names;
  for (const UiNode& n : canvas->nodes()) names.push_back(n.entity->name);
  // The outer canvas's own entity is a node too, so the list holds one name and is not empty.
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas"}));
}

TEST_F(Layout, WorldSpaceCanvasSizesFromItsRectAndPlacesWithItsTransform) {
  Canvas* canvas = MakeCanvas("world");
  canvas->renderMode = RenderMode::WorldSpace;
  canvas->Get<RectTransform>()->sizeDelta = {400, 200};
  canvas->transform().SetPosition({1, 2, 3});
  // At 0.01 the 400 x 200 units measure 4 x 2 in the world. The scale belongs in the model matrix
  // only: size and canvasRect stay in unscaled units.
  canvas->transform().SetLocalScale(glm::vec3(0.01f));
  auto* e = CreateEntity("fill", &canvas->entity())->Add<RectTransform>();
  e->Stretch();
  Step();
  EXPECT_EQ(canvas->size(), glm::vec2(400, 200));
  EXPECT_EQ(e->canvasRect(), (UiRect{{0, 0}, {400, 200}}));
  EXPECT_TRUE(canvas->drawList().worldSpace);
  // The canvas' centre (its pivot) sits on the entity.
  const glm::vec4 centre = canvas->drawList().model * glm::vec4(200, 100, 0, 1);
  EXPECT_NEAR(centre.x, 1, 1e-5f);
  EXPECT_NEAR(centre.y, 2, 1e-5f);
  EXPECT_NEAR(centre.z, 3, 1e-5f);
}

}  // namespace

namespace {

// A portrait placement takes over while the screen is taller than wide, and the loaded one
// comes back when it turns again; an element enabled on a portrait screen starts there.
TEST_F(Layout, APortraitLayoutReplacesThePlacementWhileTheScreenIsPortrait) {
  Canvas* canvas = MakeCanvas();
  canvas->screenMatchMode = ScreenMatchMode::Expand;
  Entity* panel = Element("panel", &canvas->entity(), {300, 200}, {400, 100});
  auto* portrait = panel->Add<PortraitLayout>();
  // Hung from the middle of the top edge, so doubling the scale about this pivot leaves the top
  // where it is and grows the panel sideways and down.
  portrait->anchorMin = portrait->anchorMax = {0.5f, 1.0f};
  portrait->pivot = {0.5f, 1.0f};
  portrait->anchoredPosition = {0, -20};
  portrait->sizeDelta = {600, 200};
  portrait->scale = 2.0f;
  auto* rect = panel->Get<RectTransform>();
  Step();
  EXPECT_EQ(rect->canvasRect(), (UiRect{{100, 150}, {500, 250}}));

  SetScreen({720, 1280});  // Expand: the 1280x720 reference fits across, 1280 x 2275.6 units
  Step();
  // The scale is 720 / 1280, so the canvas height in units is 1280 divided by that, about 2275.6.
  const float top = 1280.0f * 1280.0f / 720.0f;
  EXPECT_NEAR(rect->canvasRect().max.y, top - 20, 0.01f);
  // 600 units at scale 2 make 1200, centred on 640, so the left edge is at 40.
  EXPECT_NEAR(rect->canvasRect().width(), 1200, 0.01f);
  EXPECT_NEAR(rect->canvasRect().min.x, 40, 0.01f);

  SetScreen({1280, 720});
  Step();
  EXPECT_EQ(rect->canvasRect(), (UiRect{{100, 150}, {500, 250}}));
  // The portrait scale of 2 must be undone as well as the rect fields.
  EXPECT_EQ(panel->transform().LocalScale(), glm::vec3(1.0f));

  // The screen turns while the panel is inactive, so activation itself has to choose the
  // placement; no frame runs before the check.
  panel->SetActive(false);
  SetScreen({720, 1280});
  panel->SetActive(true);
  EXPECT_TRUE(portrait->portraitShown());
}

}  // namespace
