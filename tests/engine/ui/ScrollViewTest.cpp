/*
 * Checks that a masked scroll view clips its rows, keeps hidden ones from the pointer, and scrolls
 * by drag, wheel and code within the content's limits. The fixture builds the view and runs one
 * frame so that the column has its fitted height before a test scrolls. Pointer input then moves
 * the content, whose anchored y is the distance scrolled, while each row button records its index
 * in a shared list of clicks.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace {

// A masked 200 x 200 view over (300, 200)-(500, 400) whose content is a column
// of six 100-unit button rows (600 units), fitted by a vertical layout group.
class ScrollView : public UiTest {
 protected:
  ScrollView() {
    Entity* view = Element("view", &MakeCanvas()->entity(), {400, 300}, {200, 200});
    view->Add<Image>();
    view->Add<RectMask>();
    scroll = view->Add<ScrollRect>();
    Entity* contentEntity = CreateEntity("content", view);
    content = contentEntity->Add<RectTransform>();
    // Stretched across the view's top edge with its pivot there, the content rests at y 0 and
    // moves up as y grows. Its range is 600 - 200 = 400.
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* column = contentEntity->Add<VerticalLayoutGroup>();
    column->childControlWidth = true;
    column->fitToChildren = true;
    for (int i = 0; i < 6; ++i) {
      Entity* row = Element("row" + std::to_string(i), contentEntity, {0, 0}, {0, 100});
      row->Add<Image>();
      row->Add<Button>()->onClick.AddListener([this, i] { clicks.push_back(i); });
    }
    scroll->content = content;
    scroll->horizontal = false;
    Step();
  }
  void DragFrom(glm::vec2 from, glm::vec2 to) {
    Press(from);
    // Goes there in quarters, so the view sees a continuing drag and not a single jump before the
    // release.
    for (int step = 1; step <= 4; ++step) MoveTo(glm::mix(from, to, step / 4.0f));
    Release(to);
  }
  float scrolled() const { return content->anchoredPosition.y; }

  ScrollRect* scroll;
  RectTransform* content;
  std::vector<int> clicks;
};

TEST_F(ScrollView, MaskHidesWhatLiesOutsideTheViewAndKeepsItFromThePointer) {
  Click({400, 350});
  Click({400, 150});  // row 2 lies there, below the view
  EXPECT_EQ(clicks, std::vector<int>{0});

  const UiDrawList& list = scroll->entity().GetInParent<Canvas>()->drawList();
  // Row 2 spans y 100 to 200 and only touches the view's lower edge, yet it counts as reaching it.
  // The rows further down add no vertices.
  EXPECT_EQ(list.vertices.size(), 4u * 4u) << "the view's background and the three rows that reach it";
  for (const UiDrawCommand& command : list.commands) {
    EXPECT_TRUE(command.clip.enabled);
    EXPECT_EQ(command.clip.min, glm::vec2(300, 200));
    EXPECT_EQ(command.clip.max, glm::vec2(500, 400));
  }
}

TEST_F(ScrollView, DragScrollsWithinTheContentAndTakesTheClickFromTheButton) {
  DragFrom({400, 350}, {400, 450});
  EXPECT_FLOAT_EQ(scrolled(), 100);
  EXPECT_TRUE(clicks.empty()) << "the row pressed at the start of the drag";
  Click({400, 350});
  EXPECT_EQ(clicks, std::vector<int>{1}) << "row 1 is now at the top, and a still press clicks";

  // The press must start inside the view, but the drag may leave it: 750 units of travel stop at
  // the limit of 400.
  DragFrom({400, 250}, {400, 1000});
  EXPECT_FLOAT_EQ(scrolled(), 400) << "the last row's bottom meets the view's";
  DragFrom({400, 390}, {400, -600});
  EXPECT_FLOAT_EQ(scrolled(), 0);
  EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollView, WheelScrollsTheViewUnderThePointerClamped) {
  MoveTo({400, 300});
  Input::InjectScroll({0, -1});  // towards the player: further down the list
  Step();
  EXPECT_FLOAT_EQ(scrolled(), scroll->scrollSensitivity);
  Input::InjectScroll({0, -30});
  Step();
  EXPECT_FLOAT_EQ(scrolled(), 400);
  // Normalised y runs from 1 at the top to 0 at the bottom, so 0.5 further on gives half of 400.
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.0f);

  MoveTo({700, 300});
  Input::InjectScroll({0, 3});
  Step();
  EXPECT_FLOAT_EQ(scrolled(), 400) << "the pointer is outside the view";

  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(scrolled(), 200);
}

}  // namespace
