/*
 * Moves a container of menu pages and checks where one engine step puts the camera. The shift is
 * the container's offset counted in page sizes, times a fixed camera step for each direction.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CoreFixture.h"
#include "game/frontend/BackdropParallax.h"

namespace {

class Parallax : public CoreFixture {
 protected:
  Parallax() {
    pages = CreateEntity("Pages")->Add<RectTransform>();
    Entity* camera = CreateEntity("Camera");
    camera->transform().SetLocalPosition({4.0f, 15.0f, 63.0f});
    parallax = camera->Add<BackdropParallax>();
    parallax->pages = pages;
    parallax->perPageRight = {30.0f, 0.0f, 0.0f};
    parallax->perPageUp = {0.0f, 3.0f, -1.0f};
  }
  glm::vec3 CameraWithPagesAt(glm::vec2 containerPosition) {
    // The container slides against the camera's travel: -1280 on a page 1280 wide is one page to
    // the right, so x goes from 4 to 34.
    pages->anchoredPosition = containerPosition;
    engine.Step(1.0f / 60.0f, false);
    return parallax->transform().LocalPosition();
  }

  RectTransform* pages = nullptr;
  BackdropParallax* parallax = nullptr;
};

TEST_F(Parallax, TheCameraTravelsWithThePagesInProportion) {
  EXPECT_EQ(CameraWithPagesAt({-1280.0f, 0.0f}), glm::vec3(4.0f, 15.0f, 63.0f));  // no layout yet: at rest
  pages->SetLayout({{0.0f, 0.0f}, {1280.0f, 720.0f}}, {}, 1.0f);
  EXPECT_EQ(CameraWithPagesAt({-1280.0f, 0.0f}), glm::vec3(34.0f, 15.0f, 63.0f));  // the page on the right
  EXPECT_EQ(CameraWithPagesAt({0.0f, -720.0f}), glm::vec3(4.0f, 18.0f, 62.0f));    // the page above
  EXPECT_EQ(CameraWithPagesAt({0.0f, -360.0f}), glm::vec3(4.0f, 16.5f, 62.5f));    // half way there
  // Back at exactly the start, so offsets are measured from the resting place and do not add up.
  EXPECT_EQ(CameraWithPagesAt({0.0f, 0.0f}), glm::vec3(4.0f, 15.0f, 63.0f));
}

}  // namespace
