/*
 * Checks how drags, captured mouse movement, the right stick, the wheel and a shoulder button turn
 * the view or step the zoom slider, and when the controls hold the pointer. Input goes in at one
 * end, a frame is run, and the result is read from the body's and eye's transforms or from the
 * slider. Yaw shows on the body and pitch on its child, the eye, so the two are measured
 * separately.
 */
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "kits/controls/ControlsFixture.h"
#include "kits/controls/LookArea.h"
#include "kits/controls/OnScreenControls.h"
#include "kits/controls/ZoomSliderControl.h"

namespace {

// A body with a camera controller, and the controls: a full-screen look area and a zoom slider.
class Look : public ControlsTest {
 protected:
  // Capture is off here so that the pointer acts as a finger until a test asks otherwise. The wide
  // pitch limits leave room for the 60 degree stick turn below.
  void SetUp() override {
    LoadScene(R"({"entities": [
      {"id": "body", "name": "Body", "children": [{"name": "Eye",
        "components": [{"type": "Camera"}, {"type": "FpsCameraController", "minPitch": -89, "maxPitch": 89}]}]},
      {"name": "Controls", "components": [{"type": "RectTransform"}, {"type": "Canvas", "scaleMode": "ConstantPixelSize"},
                                          {"type": "OnScreenControls", "capturePointer": false}],
       "children": [
        {"name": "Look Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                             {"type": "Image", "color": "#00000000"}, {"type": "LookArea"}]},
        {"name": "Zoom Slider", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [60, 360],
           "sizeDelta": [40, 300]},
          {"type": "Image"}, {"type": "Slider", "direction": "BottomToTop", "minValue": -55, "maxValue": -15},
          {"type": "ZoomSliderControl"}]}]}]})");
    Run();
    body = &FindEntity("Body")->transform();
    eye = &FindEntity("Eye")->transform();
    controls = FindObjectOfType<OnScreenControls>();
    slider = FindObjectOfType<Slider>();
  }

  float Heading() const {
    const glm::vec3 f = body->Forward();
    // Facing -Z gives 0 and facing +X gives 90.
    return glm::degrees(std::atan2(f.x, -f.z));
  }
  float Pitch() const { return glm::degrees(std::asin(eye->Forward().y)); }

  Transform* body = nullptr;
  Transform* eye = nullptr;
  OnScreenControls* controls = nullptr;
  Slider* slider = nullptr;
};

// 100 pixels right turn 100 * 2.5 * 0.06 = 15 degrees, and 60 pixels down pitch by -9. The second
// drag goes 100 pixels left at twice the sensitivity, -30 degrees, and ends at a heading of -15.
TEST_F(Look, ADragAcrossTheAreaTurnsByTheTouchSensitivity) {
  Input::InjectPointerMove({640, 360});
  Input::InjectPointerButton(0, true);
  Run();
  Input::InjectPointerMove({740, 300});
  Run();
  EXPECT_NEAR(Heading(), 100 * 2.5f * 0.06f, 1e-3f);
  EXPECT_NEAR(Pitch(), -60 * 2.5f * 0.06f, 1e-3f) << "dragging down looks down";
  Input::InjectPointerButton(0, false);
  Run();
  OnScreenControls::touchSensitivity = 0.12f;
  // The jump to the new starting point happens with the button up, so it must not turn the view.
  Input::InjectPointerMove({640, 300});
  Input::InjectPointerButton(0, true);
  Run();
  Input::InjectPointerMove({540, 300});
  Run();
  EXPECT_NEAR(Heading(), 15.0f - 100 * 2.5f * 0.12f, 1e-3f);
  Input::InjectPointerButton(0, false);
}

TEST_F(Look, TheCapturedMouseAndTheRightStickLookAndAHiddenAreaDoesNot) {
  Input::CapturePointer(true);
  Input::InjectLookDelta({50, 0});
  Run();
  // Captured movement has no 2.5 factor: 50 * 0.06 = 3 degrees.
  EXPECT_NEAR(Heading(), 50 * 0.06f, 1e-3f);
  Input::CapturePointer(false);
  Input::InjectGamepadAxis(GamepadAxis::RightY, 1.0f);
  Run(30);
  // Half a second of full tilt gives 0.5 * 2000 * 0.06 = 60 degrees.
  EXPECT_NEAR(Pitch(), 30 * kFrame * 2000 * 0.06f, 0.05f) << "full tilt up for half a second";
  Input::InjectGamepadAxis(GamepadAxis::RightY, 0.1f);
  const float still = Pitch();
  Run(10);
  EXPECT_FLOAT_EQ(Pitch(), still) << "inside the dead zone";
  FindEntity("Controls")->Get<Canvas>()->SetEnabled(false);
  Input::InjectGamepadAxis(GamepadAxis::RightX, 1.0f);
  Run(10);
  // The heading is still the 3 degrees from the mouse, although the stick was pushed fully over
  // for ten frames.
  EXPECT_NEAR(Heading(), 50 * 0.06f, 1e-3f);
}

// Capture follows the state found on each frame, so every change of time scale or look area is
// followed by a Run before it is checked.
TEST_F(Look, ThePointerIsCapturedWhileTheAreaShowsAndTimeRuns) {
  controls->capturePointer = true;
  Run();
  EXPECT_TRUE(Input::pointerCaptured());
  Time::SetTimeScale(0.0f);
  Run();
  EXPECT_FALSE(Input::pointerCaptured()) << "a frozen game has a panel up";
  Time::SetTimeScale(1.0f);
  Run();
  EXPECT_TRUE(Input::pointerCaptured());
  FindEntity("Look Area")->Get<LookArea>()->SetEnabled(false);
  Run();
  EXPECT_FALSE(Input::pointerCaptured());
  FindEntity("Look Area")->Get<LookArea>()->SetEnabled(true);
  Run();
  // No frame is run after this: deactivating the controls must itself free the pointer, as they
  // get no later update to do it in.
  controls->entity().SetActive(false);
  EXPECT_FALSE(Input::pointerCaptured()) << "the controls going give the pointer back";
}

// One notch moves the slider by 2, from -55 to -53. Thirty more would reach 7, so the value stops
// at the maximum of -15, and the left shoulder then takes it down to -17.
TEST_F(Look, TheWheelAndShouldersStepTheShownZoomSlider) {
  slider->SetValue(-55);
  Input::InjectScroll({0, 1});
  Run();
  EXPECT_FLOAT_EQ(slider->value(), -53);
  Input::InjectScroll({0, 30});
  Run();
  EXPECT_FLOAT_EQ(slider->value(), -15) << "the slider clamps";
  Input::InjectGamepadButton(GamepadButton::LeftShoulder, true);
  Run();
  EXPECT_FLOAT_EQ(slider->value(), -17);
  slider->entity().SetActive(false);
  Input::InjectScroll({0, -5});
  Run();
  EXPECT_FLOAT_EQ(slider->value(), -17) << "hidden";
}

}  // namespace
