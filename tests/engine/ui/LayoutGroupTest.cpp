/*
 * Checks where row and column layout groups put their children, and how a group can take its
 * height from them. Each arrangement gets a fresh panel on its own canvas; the group's options are
 * set and its children added before a forced canvas update, and the resulting rects are then
 * compared in canvas units.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"

namespace {

class LayoutGroups : public UiTest {
 protected:
  // A 300 x 200 panel whose bottom-left sits at the canvas origin.
  template <class Group>
  Group* Panel() {
    Entity* panel = CreateEntity("panel", &MakeCanvas()->entity());
    auto* rect = panel->Add<RectTransform>();
    // Zero anchors and pivot put the panel at (0, 0) to (300, 200), so canvas coordinates double
    // as offsets inside it.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->pivot = {0, 0};
    rect->sizeDelta = {300, 200};
    return panel->Add<Group>();
  }
  // Returns the rects in the order of sizes, so an index here matches the index in a case's
  // expected list. The (0, 0) positions are for the group to replace.
  static std::vector<RectTransform*> Children(LayoutGroup* group, const std::vector<glm::vec2>& sizes) {
    std::vector<RectTransform*> children;
    for (glm::vec2 size : sizes) {
      children.push_back(Element("child", &group->entity(), {0, 0}, size)->Get<RectTransform>());
    }
    return children;
  }
};

struct ArrangeCase {
  const char* what;
  bool vertical;
  TextAnchor alignment;
  bool controlMain, expandMain, controlCross, expandCross;
  std::vector<UiRect> expected;  // two children, 50 x 40 and 70 x 60
};

// Own-sized children take 50 + 20 + 70 = 140 of the 280, so a centred row starts at 10 + 140 / 2 =
// 80. With control and expansion each child gets (280 - 20) / 2 = 130. With expansion alone, each
// child's cell grows by half the spare 140, to 120 and 140, and the child is centred in it: 10 +
// (120 - 50) / 2 = 45.
TEST_F(LayoutGroups, PlaceChildrenWithPaddingSpacingAlignmentAndSizeControl) {
  // Padding 10 all round leaves 280 x 180 from (10, 10) to (290, 190); spacing 20.
  const std::vector<ArrangeCase> cases = {
      {"row packed at the top-left",
       false,
       TextAnchor::UpperLeft,
       false,
       false,
       false,
       false,
       {{{10, 150}, {60, 190}}, {{80, 130}, {150, 190}}}},
      {"row packed in the middle",
       false,
       TextAnchor::MiddleCenter,
       false,
       false,
       false,
       false,
       {{{80, 80}, {130, 120}}, {{150, 70}, {220, 130}}}},
      {"row packed at the bottom-right",
       false,
       TextAnchor::LowerRight,
       false,
       false,
       false,
       false,
       {{{150, 10}, {200, 50}}, {{220, 10}, {290, 70}}}},
      {"row sharing its length and filling its depth",
       false,
       TextAnchor::UpperLeft,
       true,
       true,
       true,
       true,
       {{{10, 10}, {140, 190}}, {{160, 10}, {290, 190}}}},
      {"row spreading spare length between own-sized children",
       false,
       TextAnchor::UpperCenter,
       false,
       true,
       false,
       false,
       {{{45, 150}, {95, 190}}, {{185, 130}, {255, 190}}}},
      {"column from the top",
       true,
       TextAnchor::UpperLeft,
       false,
       false,
       false,
       false,
       {{{10, 150}, {60, 190}}, {{10, 70}, {80, 130}}}},
      {"column sharing its height, controlled but own width",
       true,
       TextAnchor::UpperRight,
       true,
       true,
       true,
       false,
       {{{240, 110}, {290, 190}}, {{220, 10}, {290, 90}}}},
  };
  for (const ArrangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutGroup* group = c.vertical ? static_cast<LayoutGroup*>(Panel<VerticalLayoutGroup>())
                                    : static_cast<LayoutGroup*>(Panel<HorizontalLayoutGroup>());
    group->padding = {10, 10, 10, 10};
    group->spacing = 20;
    group->childAlignment = c.alignment;
    // Main is the axis the children follow, 0 for x and 1 for y. For a column, controlMain
    // therefore goes to the height flag and controlCross to the width flag.
    const int main = c.vertical ? 1 : 0;
    (main == 0 ? group->childControlWidth : group->childControlHeight) = c.controlMain;
    (main == 0 ? group->childForceExpandWidth : group->childForceExpandHeight) = c.expandMain;
    (main == 0 ? group->childControlHeight : group->childControlWidth) = c.controlCross;
    (main == 0 ? group->childForceExpandHeight : group->childForceExpandWidth) = c.expandCross;
    const auto children = Children(group, {{50, 40}, {70, 60}});
    Canvas::ForceUpdateCanvases();
    for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i]->canvasRect(), c.expected[i]) << "child " << i;
    // The group's parent is the canvas entity, so the whole case goes before the next one builds
    // its own.
    Destroy(group->entity().parent());
  }
}

TEST_F(LayoutGroups, InactiveChildrenTakeNoPlaceAndFittingSizesTheGroup) {
  auto* column = Panel<VerticalLayoutGroup>();
  column->padding = {0, 0, 5, 5};
  column->spacing = 10;
  column->fitToChildren = true;
  const auto rows = Children(column, {{100, 30}, {100, 30}, {100, 30}});
  rows[1]->entity().SetActive(false);
  Canvas::ForceUpdateCanvases();
  const UiRect panel = column->Get<RectTransform>()->canvasRect();
  // The hidden row gives up its 30 units and one spacing of 10, so the height is 80 and not 120.
  EXPECT_FLOAT_EQ(panel.height(), 5 + 30 + 10 + 30 + 5);
  EXPECT_FLOAT_EQ(rows[0]->canvasRect().max.y, panel.max.y - 5);
  // The third row moves up to second place, with its top at 80 - 5 - 30 - 10 = 35.
  EXPECT_FLOAT_EQ(rows[2]->canvasRect().max.y, panel.max.y - 5 - 30 - 10);
}

}  // namespace
