/*
 * Checks how keys, mouse buttons, gamepad input and touches become press and release events on the
 * HUD's controls. SetUp builds one element per control and attaches the tallies; each test then
 * injects input, steps frames and reads the counts. Injected input stays down until it is injected
 * as up, so a test has to release what it holds before it tries the next input.
 */
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "kits/controls/ControlButtons.h"
#include "kits/controls/ControlsFixture.h"
#include "kits/controls/SwitchControl.h"
#include "kits/fps/WeaponSwitcher.h"

namespace {

class Bindings : public ControlsTest {
 protected:
  // The weapon entities go in as Hud's second argument, which is pasted in front of the HUD entity
  // and therefore ends with a comma. The two frames at the end matter: a control takes no key
  // until it has been shown for a frame.
  void SetUp() override {
    LoadScene(Hud(Element("Fire", 100, 100, R"({"type": "FireControl"})") + "," +
                      Element("Zoom", 250, 100, R"({"type": "ZoomControl"})") + "," +
                      Element("Reload", 400, 100, R"({"type": "ReloadControl"})") + "," +
                      Element("Switch", 550, 100, R"({"type": "SwitchControl"})") + "," +
                      Element("Radar", 700, 100, R"({"type": "RadarControl"}, {"type": "Button"})") + "," +
                      Element("MoveLeft", 850, 100, R"({"type": "MoveLeftControl"})") + "," +
                      Element("MoveRight", 1000, 100, R"({"type": "MoveRightControl"})") + "," +
                      Element("Pause", 100, 300, R"({"type": "PauseControl"})") + "," +
                      Element("Skip", 250, 300, R"({"type": "SkipControl"})"),
                  R"({"id": "w0", "name": "Weapon 0"}, {"id": "w1", "name": "Weapon 1"},
                 {"name": "Rig", "components": [{"type": "WeaponSwitcher", "slots": [{"ref": "w0"}, {"ref": "w1"}]}]},)"));
    for (ScreenControl* control : FindObjectsOfType<ScreenControl>()) Count(control);
    Run(2);
  }
};

using Action = std::function<void(bool down)>;
// The key is captured by value because the returned function outlives this call. The two factories
// below do the same.
Action Key(KeyCode key) {
  return [key](bool down) { Input::InjectKey(key, down); };
}
Action Pad(GamepadButton button) {
  return [button](bool down) { Input::InjectGamepadButton(button, down); };
}
// An axis has no up or down of its own, so 0.9 stands for a pulled trigger and 0 for a released
// one.
Action Trigger(GamepadAxis axis) {
  return [axis](bool down) { Input::InjectGamepadAxis(axis, down ? 0.9f : 0.0f); };
}
// A mouse button works a control only while the pointer is captured, so capture is switched on
// before the button is injected. It stays on after the release; the caller has to end it.
Action CapturedMouse(int button) {
  return [button](bool down) {
    Input::CapturePointer(true);
    Input::InjectPointerButton(button, down);
  };
}

// The input is held for three frames and must still count as one press, so a held control does not
// repeat by default. A total of 1 together with 1 on the named control proves that the others
// stayed at zero.
TEST_F(Bindings, EachKeyMouseAndPadBindingPressesAndReleasesItsControlAlone) {
  struct Case {
    const char* control;
    const char* input;
    Action action;
  };
  const Case cases[] = {
      {"Fire", "captured left button", CapturedMouse(0)},
      {"Fire", "right trigger", Trigger(GamepadAxis::RightTrigger)},
      {"Zoom", "captured right button", CapturedMouse(1)},
      {"Zoom", "left trigger", Trigger(GamepadAxis::LeftTrigger)},
      {"Reload", "R", Key(KeyCode::R)},
      {"Reload", "pad west", Pad(GamepadButton::West)},
      {"Switch", "Q", Key(KeyCode::Q)},
      {"Switch", "pad north", Pad(GamepadButton::North)},
      {"Radar", "E", Key(KeyCode::E)},
      {"Radar", "d-pad up", Pad(GamepadButton::DpadUp)},
      {"MoveLeft", "A", Key(KeyCode::A)},
      {"MoveLeft", "left arrow", Key(KeyCode::LeftArrow)},
      {"MoveLeft", "d-pad left", Pad(GamepadButton::DpadLeft)},
      {"MoveRight", "D", Key(KeyCode::D)},
      {"MoveRight", "right arrow", Key(KeyCode::RightArrow)},
      {"MoveRight", "d-pad right", Pad(GamepadButton::DpadRight)},
      {"Pause", "Escape", Key(KeyCode::Escape)},
      {"Pause", "pad start", Pad(GamepadButton::Start)},
      {"Skip", "Space", Key(KeyCode::Space)},
      {"Skip", "pad south", Pad(GamepadButton::South)},
  };
  for (const Case& c : cases) {
    // Counts start from zero for each case, since several cases share a control.
    ResetCounts();
    c.action(true);
    Run(3);
    EXPECT_EQ(CountsOf(c.control).pressed, 1) << c.input;
    EXPECT_EQ(TotalPressed(), 1) << c.input << " pressed another control too";
    EXPECT_EQ(CountsOf(c.control).released, 0) << c.input;
    c.action(false);
    Run();
    EXPECT_EQ(CountsOf(c.control).released, 1) << c.input;
    // Ends the capture that CapturedMouse began, so the next case starts with a free pointer.
    Input::CapturePointer(false);
  }
}

TEST_F(Bindings, MouseButtonsActOnlyOnACapturedPointerAndOtherwiseTheyAreAFinger) {
  // This point lies outside all the elements: the nearest, Skip, covers x 200 to 300 and y 250 to
  // 350.
  Input::InjectPointerMove({400, 400});
  Input::InjectPointerButton(0, true);
  Run();
  Input::InjectPointerButton(0, false);
  Run();
  EXPECT_EQ(TotalPressed(), 0) << "a free click beside the controls presses none";
  Tap({100, 100});
  EXPECT_EQ(CountsOf("Fire").pressed, 1);
  EXPECT_EQ(CountsOf("Fire").released, 1);
}

// Three stages: R is ignored while the canvas is off, ignored again in the very frame the canvas
// returns, and a held A is released when the canvas goes away under it.
TEST_F(Bindings, KeysActOnlyOnceTheControlHasBeenShownAFrame) {
  Canvas* hud = FindEntity("HUD")->Get<Canvas>();
  hud->SetEnabled(false);
  Input::InjectKey(KeyCode::R, true);
  Run();
  Input::InjectKey(KeyCode::R, false);
  Run();
  EXPECT_EQ(CountsOf("Reload").pressed, 0) << "hidden";
  hud->SetEnabled(true);
  Input::InjectKey(KeyCode::R, true);
  Run();
  EXPECT_EQ(CountsOf("Reload").pressed, 0) << "shown only this frame";
  Input::InjectKey(KeyCode::R, false);
  Run();
  Input::InjectKey(KeyCode::A, true);
  // The first frame lets the control count as shown and the second leaves it held, so there is a
  // press to release.
  Run(2);
  hud->SetEnabled(false);
  Run();
  EXPECT_EQ(CountsOf("MoveLeft").released, 1) << "a held control that goes is let go";
  Input::InjectKey(KeyCode::A, false);
}

// The control's own press event does not depend on the button: both passes press Radar, but only
// the interactable one clicks, giving 2 presses and 1 click.
TEST_F(Bindings, ABindingClicksAButtonBesideTheControlAsATouchWould) {
  auto* button = FindEntity("Radar")->Get<Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  for (bool interactable : {true, false}) {
    button->interactable = interactable;
    Input::InjectKey(KeyCode::E, true);
    Run();
    Input::InjectKey(KeyCode::E, false);
    Run();
  }
  EXPECT_EQ(clicks, 1) << "not while the button is not interactable";
  EXPECT_EQ(CountsOf("Radar").pressed, 2);
  // The button is still not interactable from the last pass, so this tap adds a press and no
  // click.
  Tap({700, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(CountsOf("Radar").pressed, 3) << "a touch presses the control once, as a key does";
}

// Number keys count from one and slots from zero, so Alpha1 means slot 0, which is in hand from
// the start, and Alpha2 means slot 1.
TEST_F(Bindings, NumberKeysSwitchOnlyToAWeaponNotInHand) {
  Input::InjectKey(KeyCode::Alpha1, true);
  Run();
  Input::InjectKey(KeyCode::Alpha1, false);
  Run();
  EXPECT_EQ(CountsOf("Switch").pressed, 0) << "weapon 1 is in hand";
  Input::InjectKey(KeyCode::Alpha2, true);
  Run();
  Input::InjectKey(KeyCode::Alpha2, false);
  Run();
  EXPECT_EQ(CountsOf("Switch").pressed, 1);
  EXPECT_EQ(CountsOf("Switch").released, 1);
}

// With repeat on, four held frames give four presses, and the frames after the release add none.
TEST_F(Bindings, AFireControlSetToRepeatPressesEveryFrameItIsHeld) {
  FindEntity("Fire")->Get<FireControl>()->repeatWhileHeld = true;
  Input::InjectGamepadAxis(GamepadAxis::RightTrigger, 1.0f);
  Run(4);
  EXPECT_EQ(CountsOf("Fire").pressed, 4);
  Input::InjectGamepadAxis(GamepadAxis::RightTrigger, 0.0f);
  Run(2);
  EXPECT_EQ(CountsOf("Fire").pressed, 4);
}

}  // namespace
