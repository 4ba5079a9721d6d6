/*
 * Plays pointer input into small canvases and checks which element receives it, in what order, and
 * what becomes a click. Target builds an image element and hooks it up to write "name.down",
 * "name.up" and "name.click" into the shared journal. The tests then compare the journal in full,
 * or look at its last entry when only the winner of a click matters. Entries pile up within a
 * test, so it is cleared where older ones would blur the result. Other checks ask the event system
 * directly which element lies at a point.
 */
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

class Events : public UiTest {
 protected:
  // An image element that records its pointer events.
  Entity* Target(const std::string& name, Entity* parent, glm::vec2 center, glm::vec2 size) {
    Entity* e = Element(name, parent, center, size);
    e->Add<Image>();
    Probe(e);
    return e;
  }
  Entity* root() { return &canvas->entity(); }
  // Runs after the base fixture is constructed, so MakeCanvas can already use it; root() depends
  // on this canvas.
  Canvas* canvas = MakeCanvas();
};

// a spans x 50 to 150 and b 250 to 350, so the drag to 300 ends over b, yet b must log nothing.
TEST_F(Events, ClickIsDownAndUpOnTheSameElement) {
  Target("a", root(), {100, 100}, {100, 100});
  Target("b", root(), {300, 100}, {100, 100});
  Click({100, 100});
  EXPECT_EQ(journal, (std::vector<std::string>{"a.down", "a.up", "a.click"}));
  journal.clear();
  Press({100, 100});
  MoveTo({300, 100});
  Release({300, 100});
  EXPECT_EQ(journal, (std::vector<std::string>{"a.down", "a.up"}))
      << "released elsewhere: up to the pressed one, no click";
}

// The press precedes the capture, so its release must still reach a, or a would stay pressed. A
// whole click made during the capture leaves no entry, although the pointer rests on a.
TEST_F(Events, ACapturedPointerPressesNothingButAPressFromBeforeStillEnds) {
  Target("a", root(), {100, 100}, {100, 100});
  Press({100, 100});
  Input::CapturePointer(true);
  Release({100, 100});
  EXPECT_EQ(journal, (std::vector<std::string>{"a.down", "a.up"})) << "no click once captured";
  journal.clear();
  Click({100, 100});
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(EventSystem::IsPointerOverUi());
  Input::CapturePointer(false);
  Click({100, 100});
  EXPECT_EQ(journal.back(), "a.click");
}

// Child positions count from the parent's lower left corner, so child covers 50 to 70 on both
// axes. The point (110, 100) lies in under and over, while (60, 60) lies in under and child but
// left of over, which starts at x 70.
TEST_F(Events, LaterSiblingsAndChildrenAreOnTop) {
  Entity* under = Target("under", root(), {100, 100}, {100, 100});
  Target("over", root(), {120, 100}, {100, 100});
  Target("child", under, {10, 10}, {20, 20});
  Click({110, 100});
  EXPECT_EQ(journal.back(), "over.click");
  journal.clear();
  Click({60, 60});
  EXPECT_EQ(journal.back(), "child.click");
}

// Swapping the orders from 10 against 5 to 0 against 5 between two clicks shows that a changed
// sortingOrder takes effect on canvases that already exist.
TEST_F(Events, HigherSortingOrderCanvasWinsWhateverTheCreationOrder) {
  Canvas* top = MakeCanvas("top", 5);
  Target("low", root(), {100, 100}, {100, 100});
  Target("high", &top->entity(), {100, 100}, {100, 100});
  top->sortingOrder = 5;
  canvas->sortingOrder = 10;
  Click({100, 100});
  EXPECT_EQ(journal.back(), "low.click");
  canvas->sortingOrder = 0;
  Click({100, 100});
  EXPECT_EQ(journal.back(), "high.click");
}

// The journal is not cleared here: a click that hits something appends its own entries, so the
// last one names the latest winner.
TEST_F(Events, RaycastTargetOffAndNonBlockingGroupsLetThePointerThrough) {
  Target("below", root(), {100, 100}, {100, 100});
  Entity* cover = Target("cover", root(), {100, 100}, {100, 100});
  cover->Get<Image>()->raycastTarget = false;
  Click({100, 100});
  EXPECT_EQ(journal.back(), "below.click");

  cover->Get<Image>()->raycastTarget = true;
  auto* group = cover->Add<CanvasGroup>();
  group->blocksRaycasts = false;
  Click({100, 100});
  EXPECT_EQ(journal.back(), "below.click");
  group->blocksRaycasts = true;
  Click({100, 100});
  EXPECT_EQ(journal.back(), "cover.click");
}

TEST_F(Events, DisabledCanvasIsNotHitAndShowsAgainWhenEnabled) {
  Target("a", root(), {100, 100}, {100, 100});
  canvas->SetEnabled(false);
  Click({100, 100});
  EXPECT_TRUE(journal.empty());
  // Disabling the canvas component must leave its entity active; it is the canvas list of the
  // system that becomes empty.
  EXPECT_TRUE(canvas->entity().activeInHierarchy());
  EXPECT_TRUE(engine.System<CanvasSystem>().canvases().empty()) << "nothing is drawn";
  canvas->SetEnabled(true);
  Click({100, 100});
  EXPECT_EQ(journal.back(), "a.click");
}

TEST_F(Events, ClicksOnALabelGoToTheButtonItBelongsTo) {
  Entity* button = Element("button", root(), {200, 200}, {160, 60});
  button->Add<Image>();
  int clicks = 0;
  button->Add<Button>()->onClick.AddListener([&] { ++clicks; });
  // The stretched label covers the whole button, so the click at the centre lands on the text and
  // has to be passed up to its parent.
  auto* label = CreateEntity("label", button)->Add<RectTransform>();
  label->Stretch();
  label->entity().Add<Text>()->text = "Play";
  Click({200, 200});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(engine.System<EventSystem>().hovered(), button);
  EXPECT_EQ(engine.System<EventSystem>().ElementAt({200, 200}), button) << "the label's press is the button's";
  Entity* cover = Target("cover", root(), {200, 200}, {40, 40});
  // ElementAt is queried without a pointer event that would run a frame, so one is stepped first
  // for the newly added cover.
  engine.Step(0.016f);
  EXPECT_EQ(engine.System<EventSystem>().ElementAt({200, 200}), cover) << "what covers the button takes the press";
  // The cover reaches up to y 220 and the button to y 230, so y 225 meets the button alone.
  EXPECT_EQ(engine.System<EventSystem>().ElementAt({200, 225}), button);
  EXPECT_EQ(engine.System<EventSystem>().ElementAt({900, 600}), nullptr);
}

TEST_F(Events, PointerOverUiOnlyOverACatchingGraphic) {
  Target("a", root(), {100, 100}, {100, 100});
  MoveTo({100, 100});
  EXPECT_TRUE(EventSystem::IsPointerOverUi());
  MoveTo({600, 600});
  EXPECT_FALSE(EventSystem::IsPointerOverUi());
}

// Both points tell scaled from unscaled hits: (70, 70) is inside the unscaled 50 to 150 square and
// must miss, (220, 220) is outside it and must hit.
TEST_F(Events, HitsFollowTheScaledCanvasOnLargerScreens) {
  SetScreen({1920, 1080});
  Target("a", root(), {100, 100}, {100, 100});
  Click({70, 70});
  EXPECT_TRUE(journal.empty()) << "the element covers 75..225 px at 1.5 px per unit";
  Click({220, 220});
  EXPECT_EQ(journal.back(), "a.click");
}

TEST_F(Events, WorldSpaceCanvasIsHitThroughTheMainCameraBelowScreenCanvases) {
  Entity* eye = CreateEntity("camera");
  eye->tag = "MainCamera";
  eye->transform().SetPosition({0, 0, 10});
  eye->Add<Camera>();
  Canvas* world = MakeCanvas("world");
  world->renderMode = RenderMode::WorldSpace;
  world->Get<RectTransform>()->sizeDelta = {400, 200};
  // At a hundredth of a unit each, the 400 x 200 canvas becomes 4 x 2 world units around the
  // origin, with the sign in its middle, straight ahead of the camera.
  world->transform().SetLocalScale(glm::vec3(0.01f));
  Target("sign", &world->entity(), {200, 100}, {100, 100});
  Click({640, 360});
  EXPECT_EQ(journal.back(), "sign.click");
  Click({640, 600});
  // Three entries are the down, up and click of the first hit; a further hit would have added
  // more.
  EXPECT_EQ(journal.size(), 3u) << "above the sign";
  Target("overlay", root(), {640, 360}, {50, 50});
  Click({640, 360});
  EXPECT_EQ(journal.back(), "overlay.click");
}

TEST_F(Events, OtherButtonsDeliverEventsButDoNotClickButtons) {
  Entity* e = Target("a", root(), {100, 100}, {100, 100});
  int clicks = 0;
  e->Add<Button>()->onClick.AddListener([&] { ++clicks; });
  // Button 1 is injected by hand, with a frame after each edge so that press and release are
  // handled separately. The element still logs a click, but onClick must stay silent.
  Input::InjectPointerMove({100, 100});
  Input::InjectPointerButton(1, true);
  Step();
  Input::InjectPointerButton(1, false);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.down", "a.up", "a.click"}));
  EXPECT_EQ(clicks, 0);
}

}  // namespace
