/*
 * Checks where a marker lands on the canvas for a point in the world, and when it is hidden. A
 * test makes a canvas, hangs a marker on it, moves the target and steps the engine, then reads the
 * marker's rectangle, its arrow and the alpha of its CanvasGroup. The canvas is either a root or a
 * child of the character, and in the second case the marker needs no target of its own.
 */
#include "kits/hud_markers/HudMarker.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiTypes.h"

namespace {

// A 1280 x 720 screen whose canvas units are pixels, a camera at the origin looking
// down -Z, and a marker element on a screen-space canvas.
class HudMarkerTest : public ::testing::Test {
 protected:
  HudMarkerTest() {
    RegisterUiTypes();
    engine.System<RenderSystem>().SetHeadlessScreenSize({1280, 720});
    CreateEntity("Camera")->Add<Camera>();
    zombie = CreateEntity("Zombie");
  }
  // This method hides the Canvas type inside the class, hence ::Canvas below. A null parent makes
  // a root canvas.
  Entity* Canvas(Entity* parent) {
    Entity* e = CreateEntity("Canvas", parent);
    e->Add<RectTransform>();
    e->Add<::Canvas>();
    return e;
  }
  // No CanvasGroup is added here, although the tests read one from the marker's entity.
  HudMarker* Marker(Entity* canvas) {
    Entity* e = CreateEntity("Marker", canvas);
    e->Add<RectTransform>()->sizeDelta = {20.0f, 20.0f};
    Entity* arrow = CreateEntity("Arrow", e);
    auto* marker = e->Add<HudMarker>();
    marker->arrow = arrow->Add<RectTransform>();
    return marker;
  }
  glm::vec2 Centre(const HudMarker& marker) const { return marker.Get<RectTransform>()->canvasRect().center(); }
  void Step() { engine.Step(0.016f, false); }

  Engine engine;
  Entity* zombie;
};

TEST_F(HudMarkerTest, StandsOverItsTargetAndKeepsToTheEdgeTowardItOffScreen) {
  HudMarker* marker = Marker(Canvas(nullptr));
  marker->target = zombie;
  // The zombie stands at the origin, so the offset alone puts the marked point 10 units straight
  // ahead, at the centre of the screen.
  marker->worldOffset = {0.0f, 0.0f, -10.0f};
  Step();
  Step();
  EXPECT_TRUE(marker->onScreen());
  EXPECT_NEAR(Centre(*marker).x, 640.0f, 0.5f);
  EXPECT_NEAR(Centre(*marker).y, 360.0f, 0.5f);
  EXPECT_FALSE(marker->arrow->entity().activeSelf());

  struct Case {
    // The marked point, not the entity's position; the offset is subtracted before the zombie is
    // moved there.
    glm::vec3 at;
    glm::vec2 centre;
    glm::vec2 arrow;
  };
  // Off screen, the centre stops 40 pixels inside the edge, 1280 - 40 = 1240 or 0 + 40 = 40, and
  // the arrow sits 40 units from it in the same direction. For a point behind the camera, dividing
  // by depth would flip left and right, so the third case makes sure the marker still goes right.
  for (const Case& c : {Case{{100, 0, -10}, {1240, 360}, {40, 0}},  // far right
                        Case{{0, -100, -10}, {640, 40}, {0, -40}},  // far below
                        Case{{5, 0, 10}, {1240, 360}, {40, 0}}}) {  // behind, to the right: mirrored
    zombie->transform().SetPosition(c.at - marker->worldOffset);
    Step();
    EXPECT_FALSE(marker->onScreen());
    EXPECT_NEAR(Centre(*marker).x, c.centre.x, 0.5f) << c.at.x << " " << c.at.y << " " << c.at.z;
    EXPECT_NEAR(Centre(*marker).y, c.centre.y, 0.5f) << c.at.x << " " << c.at.y << " " << c.at.z;
    EXPECT_TRUE(marker->arrow->entity().activeSelf());
    EXPECT_NEAR(marker->arrow->anchoredPosition.x, c.arrow.x, 1e-3f);
    EXPECT_NEAR(marker->arrow->anchoredPosition.y, c.arrow.y, 1e-3f);
  }
}

TEST_F(HudMarkerTest, AMarkerUnderItsCharacterFollowsItAndHidesWhenDisabledGoneOrOffScreen) {
  zombie->transform().SetPosition({0.0f, 0.0f, -10.0f});
  HudMarker* marker = Marker(Canvas(zombie));  // no target: the character it hangs under
  auto* group = marker->Get<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(marker->shown());  // its canvas has no size before its first layout
  Step();
  EXPECT_TRUE(marker->shown());
  EXPECT_EQ(group->alpha, 1.0f);

  // Switching the marker off or on changes the alpha at once, with no step in between.
  marker->SetEnabled(false);
  EXPECT_EQ(group->alpha, 0.0f);
  marker->SetEnabled(true);
  EXPECT_EQ(group->alpha, 1.0f);

  marker->hideOffScreen = true;
  zombie->transform().SetPosition({0.0f, 0.0f, 10.0f});
  Step();
  EXPECT_FALSE(marker->shown());
  zombie->transform().SetPosition({0.0f, 0.0f, -10.0f});
  Step();
  EXPECT_TRUE(marker->shown());

  // The new target takes over from the character above the marker: the zombie is still in view,
  // but the inactive target hides the marker.
  marker->target = CreateEntity("Human");
  marker->target->SetActive(false);
  Step();
  EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(HudMarkerTest, AMarkerSwitchedOffBeforeItWakesStaysHidden) {
  Entity* canvas = Canvas(zombie);
  // Under an inactive canvas the marker is not awake when it is disabled, so the hidden state has
  // to hold when the canvas is activated later.
  canvas->SetActive(false);
  HudMarker* marker = Marker(canvas);
  marker->SetEnabled(false);  // as a character's detector does on its own creation
  canvas->SetActive(true);
  Step();
  EXPECT_EQ(marker->Get<CanvasGroup>()->alpha, 0.0f);
}

}  // namespace
