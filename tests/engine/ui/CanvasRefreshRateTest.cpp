// A crowd's world-space canvases that every view shows a few pixels across, or that
// no view shows, are redrawn only every few frames; their draw lists still follow
// their entities every frame, and what the player can read refreshes every frame.
#include <algorithm>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasView.h"
#include "engine/ui/Image.h"

namespace {

constexpr glm::vec4 kRed{1, 0, 0, 1};

// A 1.1 m health bar (110 x 16 units at a hundredth of a metre each) on a stand, seen
// by a camera at the origin looking down -Z.
class CanvasRefreshRate : public UiTest {
 protected:
  CanvasRefreshRate() {
    Entity* eyeEntity = CreateEntity("Eye");
    eye = eyeEntity->Add<Camera>();
    stand = CreateEntity("Stand");
    Entity* bar = CreateEntity("Bar", stand);
    bar->Add<RectTransform>()->sizeDelta = {110, 16};
    bar->transform().SetLocalScale(glm::vec3(0.01f));
    canvas = bar->Add<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    Entity* fill = CreateEntity("Fill", bar);
    fill->Add<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    image = fill->Add<Image>();
    image->raycastTarget = false;
  }

  void PlaceAt(glm::vec3 position) {
    stand->transform().SetPosition(position);
    Step();
  }

  glm::vec4 DrawnColor() const { return canvas->drawList().vertices.at(0).color; }

  // Frames until a colour change shows in the draw list.
  int FramesUntilRecolourShows() {
    image->color = image->color == kRed ? glm::vec4(1) : kRed;
    const glm::vec4 wanted = image->color;
    for (int frames = 1; frames <= 2 * CanvasView::kUnseen; ++frames) {
      Step();
      if (DrawnColor() == wanted) return frames;
    }
    return 0;
  }

  // The longest wait for a colour change over enough changes to meet every phase.
  int LongestRecolourWait() {
    int longest = 0;
    for (int i = 0; i < 10; ++i) longest = std::max(longest, FramesUntilRecolourShows());
    return longest;
  }

  Camera* eye = nullptr;
  Entity* stand = nullptr;
  Canvas* canvas = nullptr;
  Image* image = nullptr;
};

TEST_F(CanvasRefreshRate, RedrawsLessOftenTheSmallerTheCanvasShows) {
  struct Case {
    const char* what;
    glm::vec3 at;
    float fieldOfView;
    int longestWait;
  };
  const Case cases[] = {
      {"close in front", {0, 0, -10}, 60, CanvasView::kEveryFrame},
      {"far in front", {0, 0, -80}, 60, CanvasView::kSmall},
      {"far through a zoomed scope", {0, 0, -80}, 8, CanvasView::kEveryFrame},
      {"behind the camera", {0, 0, 10}, 60, CanvasView::kUnseen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eye->fieldOfView = c.fieldOfView;
    PlaceAt(c.at);
    EXPECT_EQ(LongestRecolourWait(), c.longestWait);
  }
}

TEST_F(CanvasRefreshRate, AWaitingDrawListFollowsItsEntityEveryFrame) {
  PlaceAt({0, 0, -80});
  for (int frame = 0; frame < CanvasView::kSmall; ++frame) {
    stand->transform().SetPosition({0.5f * static_cast<float>(frame), 0, -80});
    Step();
    EXPECT_EQ(canvas->drawList().model, canvas->CanvasToWorld());
  }
}

TEST_F(CanvasRefreshRate, ReadableAndChangedCanvasesRefreshAtOnce) {
  PlaceAt({0, 0, 10});
  image->raycastTarget = true;
  LongestRecolourWait();
  EXPECT_EQ(LongestRecolourWait(), CanvasView::kEveryFrame) << "a canvas the pointer can hit";

  image->raycastTarget = false;
  LongestRecolourWait();
  Entity* label = Element("Label", &canvas->entity(), {0, 0}, {10, 10});
  label->Add<Image>()->raycastTarget = false;
  Step();
  EXPECT_EQ(canvas->drawList().vertices.size(), 8u) << "an element added shows the next frame";

  eye->SetEnabled(false);
  EXPECT_EQ(LongestRecolourWait(), CanvasView::kEveryFrame) << "no view to weigh it";
}

TEST_F(CanvasRefreshRate, ForcedUpdateLaysOutAWaitingCanvas) {
  PlaceAt({0, 0, 10});
  RectTransform* fill = image->entity().Get<RectTransform>();
  fill->sizeDelta = {-20, 0};
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(fill->canvasRect().width(), 90.0f);
}

}  // namespace
