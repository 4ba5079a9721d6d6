#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"

namespace {

// Once a UI has laid out and drawn, its frames allocate nothing: hovering,
// pressing, dragging a slider and a blinking caret included. The engine's own
// frame cost is measured alongside with the canvas switched off.
TEST_F(UiTest, SteadyUiFramesAllocateNothing) {
  if (!AllocationCounter::available()) GTEST_SKIP() << "sanitizer builds keep their own allocator";
  Time::SetFixedDeltaTime(1000.0f);  // the same frames every run: no physics steps
  Canvas* canvas = MakeCanvas();
  Entity* root = &canvas->entity();
  root->Add<CanvasGroup>()->alpha = 0.9f;
  Entity* button = Element("button", root, {100, 100}, {160, 50});
  button->Add<Image>();
  button->Add<Button>()->onClick.AddListener([] {});
  auto* label = CreateEntity("label", button)->Add<RectTransform>();
  label->Stretch();
  label->entity().Add<Text>()->text = "Play the mission";
  Entity* sliderEntity = Element("slider", root, {400, 100}, {200, 20});
  sliderEntity->Add<Image>();
  auto* slider = sliderEntity->Add<Slider>();
  auto* fill = CreateEntity("fill", sliderEntity)->Add<RectTransform>();
  fill->entity().Add<Image>();
  slider->fillRect = fill;
  Entity* fieldEntity = Element("field", root, {400, 300}, {200, 40});
  fieldEntity->Add<Image>();
  auto* field = fieldEntity->Add<InputField>();
  auto* shown = CreateEntity("text", fieldEntity)->Add<RectTransform>();
  shown->Stretch();
  field->textComponent = shown->entity().Add<Text>();
  field->SetText("Ranger");

  auto frames = [&] {
    field->ActivateInputField();
    for (int i = 0; i < 10; ++i) MoveTo(i % 2 ? glm::vec2(100, 100) : glm::vec2(700, 600));
    Press({350, 100});
    for (int i = 0; i < 10; ++i) MoveTo({320.0f + 10.0f * i, 100});
    Release({450, 100});
  };
  frames();
  canvas->SetEnabled(false);
  frames();
  AllocationCounter engineOnly;
  frames();
  const int64_t engineCost = engineOnly.count();
  canvas->SetEnabled(true);
  frames();
  AllocationCounter withUi;
  frames();
  EXPECT_EQ(withUi.count(), engineCost);
}

}  // namespace
