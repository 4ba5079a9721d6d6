/*
 * Loads the real gallery scene and operates its widgets as a user would, with pointer, scroll,
 * text and key input. SetUp loads the scene and runs a frame, after which the tests find widgets
 * by entity name and aim at their screen rectangles. Most outcomes are read from the shared
 * "Status" text, so these tests also cover the scene's wiring between widgets. Renaming an entity
 * in the scene breaks the lookups here.
 */
#include "UiFixture.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

// The gallery scene's UI widgets (a prefab under its "UI Gallery" entity) load,
// show every widget and work through real pointer and keyboard input.
class Gallery : public UiTest {
 protected:
  void SetUp() override {
    // The scene uses render components, so their types are registered before it loads. A failed
    // ASSERT in SetUp keeps the test body from running.
    RegisterRenderTypes();
    ASSERT_TRUE(SceneManager::LoadScene("gallery"));
    ASSERT_TRUE(FindEntity("UI Widgets"));
    Step();
  }
  template <class T>
  T* Find(const std::string& name) {
    // Null means either that no entity has this name or that it lacks the component.
    Entity* e = FindEntity(name);
    return e ? e->Get<T>() : nullptr;
  }
  static glm::vec2 CentreOf(Component* c) { return c->Get<RectTransform>()->screenRect().center(); }
};

TEST_F(Gallery, FileValidatesAndHoldsEveryWidget) {
  EXPECT_EQ(ValidateSceneFile("scenes/gallery.json"), std::vector<std::string>{});
  bool world = false, screen = false;
  // The conditional picks one of the two flags to set, so both end up true only if the scene has
  // canvases of both kinds.
  for (Canvas* c : FindObjectsOfType<Canvas>()) (c->renderMode == RenderMode::WorldSpace ? world : screen) = true;
  EXPECT_TRUE(world && screen);
  bool filled = false, sprite = false;
  for (Image* i : FindObjectsOfType<Image>()) {
    filled |= i->imageType == ImageType::Filled;
    sprite |= i->sprite != nullptr;
  }
  EXPECT_TRUE(filled && sprite);
  EXPECT_FALSE(FindObjectsOfType<Text>().empty());
  EXPECT_FALSE(FindObjectsOfType<Button>().empty());
  EXPECT_FALSE(FindObjectsOfType<Slider>().empty());
  EXPECT_FALSE(FindObjectsOfType<CanvasGroup>().empty());
  EXPECT_FALSE(FindObjectsOfType<InputField>().empty());
  EXPECT_FALSE(FindObjectsOfType<Toggle>().empty());
  EXPECT_FALSE(FindObjectsOfType<ScrollRect>().empty());
  EXPECT_FALSE(FindObjectsOfType<RectMask>().empty());
  EXPECT_FALSE(FindObjectsOfType<HorizontalLayoutGroup>().empty());
  EXPECT_FALSE(FindObjectsOfType<VerticalLayoutGroup>().empty());
}

TEST_F(Gallery, DifficultyTogglesAndTheScrolledLevelList) {
  Click(CentreOf(Find<Toggle>("Hard Toggle")));
  EXPECT_EQ(Find<Text>("Status")->text, "Difficulty: Hard");
  // Normal is never clicked; turning Hard on must switch it off.
  EXPECT_FALSE(Find<Toggle>("Normal Toggle")->isOn());

  auto* list = Find<ScrollRect>("Level List");
  const UiRect view = list->Get<RectTransform>()->screenRect();
  MoveTo(view.center());
  // A scroll this large overshoots the list, and the position must stop at 0, the bottom end.
  Input::InjectScroll({0, -20});
  Step();
  EXPECT_FLOAT_EQ(list->normalizedPosition().y, 0.0f) << "scrolled to the end";
  // Screen y grows upwards, so 20 pixels above the lower edge is the last visible row, which must
  // be the last level after the scroll.
  Click({view.center().x, view.min.y + 20});
  EXPECT_EQ(Find<Text>("Status")->text, "Level 8");
}

TEST_F(Gallery, ButtonChangesTheStatusText) {
  Text* status = Find<Text>("Status");
  ASSERT_TRUE(status);
  Click(CentreOf(Find<Button>("Button")));
  EXPECT_EQ(status->text, "Button pressed");
}

TEST_F(Gallery, SliderDrivesTheRadialFill) {
  auto* slider = Find<Slider>("Slider");
  auto* radial = Find<Image>("Radial Fill");
  ASSERT_TRUE(slider && radial);
  // The slider's value runs over the handle's slide area, so the press is aimed a quarter of the
  // way along that rectangle; a quarter of the whole slider could give another value.
  const UiRect area = FindEntity("Handle Slide Area")->Get<RectTransform>()->screenRect();
  Press({area.At({0.25f, 0.5f})});
  Release({area.At({0.25f, 0.5f})});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
  EXPECT_NEAR(radial->fillAmount, 0.25f, 1e-3f);
}

TEST_F(Gallery, LockedGroupKeepsItsButtonDisabled) {
  auto* locked = Find<Button>("Locked Button");
  ASSERT_TRUE(locked);
  // No input is sent: the state must already be Disabled after the frame that SetUp runs.
  EXPECT_EQ(locked->currentState(), SelectionState::Disabled);
}

TEST_F(Gallery, InputFieldEchoesTheNameIntoTheStatus) {
  auto* field = Find<InputField>("Input Field");
  ASSERT_TRUE(field);
  Click(CentreOf(field));
  Input::InjectText("Ada");
  // The text gets its own frame, so it is in the field before Return arrives.
  Step();
  Input::InjectKey(KeyCode::Return, true);
  Step();
  EXPECT_EQ(Find<Text>("Status")->text, "Ada");
}

}  // namespace
