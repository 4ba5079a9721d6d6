/*
 * Checks how a slider's value places its fill and handle, and how the pointer sets that value. The
 * value, as a fraction of its range, becomes an anchor inside the fill and handle areas, so the
 * next layout moves both rects. In the other direction, a pointer position along the slide area
 * becomes a fraction and then a value. Listeners' notifications are gathered in a list, to show
 * which changes were announced.
 */
#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace {

// A horizontal slider 200 units wide at x 100..300: a fill area and a handle
// slide area both stretched over it.
class SliderFixture : public UiTest {
 protected:
  SliderFixture() {
    Entity* e = Element("slider", &MakeCanvas()->entity(), {200, 100}, {200, 20});
    e->Add<Image>();
    slider = e->Add<Slider>();
    slider->colors.fadeDuration = 0;
    fill = Stretched("fill", Stretched("fill area", e));
    handle = Stretched("handle", Stretched("handle area", e));
    // The slider collapses the handle's anchors to one x, so this 10 becomes its whole width.
    handle->sizeDelta = {10, 0};
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
  static RectTransform* Stretched(const std::string& name, Entity* parent) {
    auto* rect = CreateEntity(name, parent)->Add<RectTransform>();
    rect->Stretch();
    return rect;
  }
  static RectTransform* Stretched(const std::string& name, RectTransform* parent) {
    return Stretched(name, &parent->entity());
  }
  Slider* slider;
  RectTransform* fill;
  RectTransform* handle;
  std::vector<float> changes;
};

TEST_F(SliderFixture, ValueDrivesFillAndHandleAnchors) {
  slider->SetValue(0.25f);
  EXPECT_EQ(fill->anchorMin, glm::vec2(0, 0));
  EXPECT_EQ(fill->anchorMax, glm::vec2(0.25f, 1));
  EXPECT_EQ(handle->anchorMin, glm::vec2(0.25f, 0));
  EXPECT_EQ(handle->anchorMax, glm::vec2(0.25f, 1));
  Step();
  // A quarter of 200 from x 100 is 150: the fill ends there and the 10-wide handle is centred on
  // it, 145 to 155.
  EXPECT_EQ(fill->canvasRect(), (UiRect{{100, 90}, {150, 110}}));
  EXPECT_EQ(handle->canvasRect(), (UiRect{{145, 90}, {155, 110}}));
  slider->direction = SliderDirection::RightToLeft;
  slider->SetValue(0.25f);
  Step();
  // With the direction turned, the same quarter is measured from the right edge: 300 - 50 = 250.
  EXPECT_EQ(fill->canvasRect(), (UiRect{{250, 90}, {300, 110}}));
}

TEST_F(SliderFixture, ValuesClampRoundAndNotifyOnlyOnChange) {
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  slider->SetValue(3.2f);
  slider->SetValue(12);
  slider->SetValueWithoutNotify(5);
  // 3.4 rounds to 3 and is announced; 3.2 also rounds to 3, so nothing changed. 12 clamps to 10,
  // and the 5 is set silently.
  EXPECT_EQ(changes, (std::vector<float>{3, 10}));
  EXPECT_EQ(slider->value(), 5);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
  slider->SetNormalizedValue(0.26f);
  // 0.26 of 10 is 2.6, which rounds to 3.
  EXPECT_EQ(slider->value(), 3);
}

TEST_F(SliderFixture, PressingAndDraggingMapThePointerAcrossTheSlideArea) {
  slider->minValue = 10;
  slider->maxValue = 20;
  Press({150, 100});
  // (150 - 100) / 200 is 0.25, and 10 + 0.25 * 10 = 12.5.
  EXPECT_FLOAT_EQ(slider->value(), 12.5f);
  MoveTo({250, 130});
  EXPECT_FLOAT_EQ(slider->value(), 17.5f) << "dragging follows the pointer off the slider";
  MoveTo({500, 100});
  // x 500 lies past the slide area's end at 300, so the fraction clamps to 1.
  EXPECT_FLOAT_EQ(slider->value(), 20);
  Release({500, 100});
  MoveTo({100, 100});
  EXPECT_FLOAT_EQ(slider->value(), 20) << "no drag once released";
}

TEST_F(SliderFixture, NonInteractableSliderIgnoresThePointer) {
  slider->interactable = false;
  Press({150, 100});
  MoveTo({250, 100});
  EXPECT_EQ(slider->value(), 0);
  EXPECT_TRUE(changes.empty());
}

TEST_F(SliderFixture, VerticalSliderMapsAlongY) {
  slider->direction = SliderDirection::BottomToTop;
  // The slider now spans y 0 to 200, so y 150 gives 0.75. At the old height it ended at 110 and
  // the press would have missed.
  slider->Get<RectTransform>()->sizeDelta = {20, 200};
  Press({200, 150});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_EQ(fill->anchorMax, glm::vec2(1, 0.75f));
}

}  // namespace
