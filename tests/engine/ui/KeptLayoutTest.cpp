// A canvas keeps its last layout while nothing it read changed; every kind of change
// that a layout reads must still show in the next one.
#include <functional>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

// canvas > panel (group) > slot > image, every rect placed from its parent.
struct Panel {
  Canvas* canvas = nullptr;
  Entity* panel = nullptr;
  CanvasGroup* group = nullptr;
  Entity* slot = nullptr;
  Image* image = nullptr;

  // Matches nodes by entity address and gives nullptr when the entity has no node, which is what
  // the deactivated and moved-out cases expect. The pointer leads into the canvas's own list, so
  // look it up afresh after each layout.
  const UiNode* NodeOf(const Entity* e) const {
    for (const UiNode& node : canvas->nodes()) {
      if (node.entity == e) return &node;
    }
    return nullptr;
  }
  float SlotWidth() const { return slot->Get<RectTransform>()->canvasRect().width(); }
  float SlotLeft() const { return slot->Get<RectTransform>()->canvasRect().min.x; }
};

class KeptLayout : public UiTest {
 protected:
  Panel Build() {
    Panel p;
    p.canvas = MakeCanvas();
    // Element takes a centre measured from the parent's bottom-left corner, then a size. The panel
    // spans 300 to 500 across, and the slot, centred at 350, spans 330 to 370.
    p.panel = Element("panel", &p.canvas->entity(), {400, 300}, {200, 100});
    p.group = p.panel->Add<CanvasGroup>();
    p.slot = Element("slot", p.panel, {50, 50}, {40, 40});
    p.image = p.slot->Add<Image>();
    return p;
  }
};

// One kind of edit: change is applied to a panel already laid out, and seen tells from the next
// layout whether it arrived.
struct ChangeCase {
  const char* what;
  std::function<void(Panel&)> change;
  std::function<bool(const Panel&)> seen;
};

TEST_F(KeptLayout, EveryChangeALayoutReadsShowsInTheNextOne) {
  const float slotLeft = 350.0f;  // the panel's left edge (300) plus the slot's centre (50) less half its width
  const std::vector<ChangeCase> cases = {
      {"size delta", [](Panel& p) { p.slot->Get<RectTransform>()->sizeDelta = {60, 40}; },
       [](const Panel& p) { return p.SlotWidth() == 60.0f; }},
      {"a parent's anchored position",
       [](Panel& p) { p.panel->Get<RectTransform>()->anchoredPosition.x += 10; },
       [&](const Panel& p) { return p.SlotLeft() == slotLeft - 20.0f + 10.0f; }},
      {"local scale", [](Panel& p) { p.slot->transform().SetLocalScale({2, 2, 1}); },
       [](const Panel& p) { return p.SlotWidth() == 80.0f; }},
      {"group alpha", [](Panel& p) { p.group->alpha = 0.5f; },
       [](const Panel& p) { return p.NodeOf(p.slot)->alpha == 0.5f; }},
      {"group switched off",
       [](Panel& p) {
         // A disabled group's flags no longer count, so the slot must stay interactable even
         // though the flag is false.
         p.group->interactable = false;
         p.group->SetEnabled(false);
       },
       [](const Panel& p) { return p.NodeOf(p.slot)->interactable; }},
      {"child deactivated", [](Panel& p) { p.slot->SetActive(false); },
       [](const Panel& p) { return p.NodeOf(p.slot) == nullptr; }},
      {"child added", [](Panel& p) { KeptLayout::Element("late", p.panel, {0, 0}, {5, 5}); },
       [](const Panel& p) { return p.NodeOf(p.panel->FindChild("late")) != nullptr; }},
      {"child moved out", [](Panel& p) { p.slot->SetParent(nullptr); },
       [](const Panel& p) { return p.NodeOf(p.slot) == nullptr; }},
      {"graphic destroyed", [](Panel& p) { Object::Destroy(p.image); },
       [](const Panel& p) { return p.NodeOf(p.slot)->graphic == nullptr; }},
      {"screen size", [](Panel&) { Engine::Current().System<RenderSystem>().SetHeadlessScreenSize({2560, 1440}); },
       [](const Panel& p) { return p.canvas->pixelsPerUnit() == 2.0f; }},
      {"reference resolution", [](Panel& p) { p.canvas->referenceResolution = {640, 360}; },
       [](const Panel& p) { return p.canvas->pixelsPerUnit() == 2.0f; }},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // One case enlarges the screen, so each starts again from 1280 x 720.
    SetScreen({1280, 720});
    Panel p = Build();
    Canvas::ForceUpdateCanvases();
    // The second update finds nothing changed, so the canvas has a layout it may keep when the
    // edit below comes.
    Canvas::ForceUpdateCanvases();
    // 350 less half the slot's width of 40 is 330; a wrong start stops the test before the edit is
    // judged.
    ASSERT_EQ(p.SlotLeft(), slotLeft - 20.0f);
    c.change(p);
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(c.seen(p));
    // The case that moves the slot out leaves it without a parent, so destroying the canvas entity
    // would not take it along.
    if (p.slot->parent() == nullptr) Object::Destroy(p.slot);
    Object::Destroy(&p.canvas->entity());
  }
}

}  // namespace
