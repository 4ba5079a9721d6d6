/*
 * Checks how a button's state colours its image and when a press counts as a click. The fixture
 * turns fading off, so the tint shows a new state at once; the fade test sets a duration again.
 * Pointer input, the button's own flag and a canvas group above it all feed the state, and the
 * state gives the tint that multiplies the image's colour.
 */
#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

class Tint : public UiTest {
 protected:
  Tint() {
    Entity* e = Element("button", &MakeCanvas()->entity(), {100, 100}, {100, 50});
    image = e->Add<Image>();
    button = e->Add<Button>();
    button->colors.normalColor = {1, 1, 1, 1};
    button->colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->colors.disabledColor = {0.3f, 0.3f, 0.3f, 0.5f};
    button->colors.fadeDuration = 0.0f;
    button->onClick.AddListener([this] { ++clicks; });
  }
  Image* image;
  Button* button;
  int clicks = 0;
};

TEST_F(Tint, StatesFollowHoverPressAndInteractable) {
  // The button covers (50, 75) to (150, 125), so this point is clear of it.
  MoveTo({400, 400});
  EXPECT_EQ(button->currentState(), SelectionState::Normal);
  EXPECT_EQ(image->tint(), glm::vec4(1, 1, 1, 1));
  MoveTo({100, 100});
  EXPECT_EQ(image->tint(), glm::vec4(0.9f, 0.9f, 0.9f, 1));
  Press({100, 100});
  EXPECT_EQ(image->tint(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
  MoveTo({400, 400});
  EXPECT_EQ(button->currentState(), SelectionState::Pressed) << "a press stays pressed while held";
  // A click needs the release over the button too, so letting go out here returns it to normal
  // without one.
  Release({400, 400});
  EXPECT_EQ(image->tint(), glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(clicks, 0);
  button->interactable = false;
  Step();
  EXPECT_EQ(image->tint(), glm::vec4(0.3f, 0.3f, 0.3f, 0.5f));
  Click({100, 100});
  EXPECT_EQ(clicks, 0);
  button->interactable = true;
  Click({100, 100});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Tint, NonInteractableGroupDisablesTheControlsBelowIt) {
  // The group sits on the canvas entity, the button's parent, and must disable a button whose own
  // flag is still true.
  auto* group = button->entity().parent()->Add<CanvasGroup>();
  group->interactable = false;
  Click({100, 100});
  EXPECT_EQ(button->currentState(), SelectionState::Disabled);
  EXPECT_EQ(clicks, 0);
  group->SetEnabled(false);
  Click({100, 100});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Tint, TintCrossFadesOverRealTimeEvenWhenTheGameIsFrozen) {
  button->colors.fadeDuration = 0.1f;
  Time::SetTimeScale(0.0f);
  // Move and press are injected together so that the fade runs in two steps of known length. Half
  // of 0.1 s takes 1 to 0.75 on the way to 0.5, though scaled time stands still.
  Input::InjectPointerMove({100, 100});
  Input::InjectPointerButton(0, true);
  engine.Step(0.05f);
  EXPECT_NEAR(image->tint().r, 0.75f, 1e-4f);
  engine.Step(0.05f);
  EXPECT_NEAR(image->tint().r, 0.5f, 1e-4f);
}

TEST_F(Tint, TintMultipliesTheImageColourInTheDrawList) {
  image->color = {1, 0, 0, 0.8f};
  Press({100, 100});
  const UiDrawList& list = button->entity().GetInParent<Canvas>()->drawList();
  ASSERT_EQ(list.vertices.size(), 4u);
  EXPECT_EQ(list.vertices[0].color, glm::vec4(0.5f, 0, 0, 0.8f));
}

TEST_F(Tint, DisablingTheButtonRestoresTheNormalTint) {
  Press({100, 100});
  button->SetEnabled(false);
  // No frame is stepped between, so disabling must reset the tint itself, even with the pointer
  // still held down.
  EXPECT_EQ(image->tint(), glm::vec4(1, 1, 1, 1));
  Release({100, 100});
  EXPECT_EQ(clicks, 0);
}

}  // namespace
