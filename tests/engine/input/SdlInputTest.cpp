/*
 * Feeds hand-made SDL events to the translator and reads the outcome through Input after a Step.
 * The path runs from an SDL event through SdlInput::Feed into the input queue, which the next
 * frame applies. The checks cover the mapping of key and button numbers, the change from window
 * points with y down to pixels with y up, and the events that must be dropped because they repeat
 * or duplicate others.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

namespace {

// SDL events built by hand: no window or video driver is needed to translate them.
class SdlFeed : public ::testing::Test {
 protected:
  // The window is 640 by 360 points and 1280 by 720 pixels, so a point is two pixels on both axes.
  // Unequal sizes expose code that mixes the two units.
  void Feed(const SDL_Event& e) { SdlInput::Feed(e, {640, 360}, {1280, 720}); }
  static SDL_Event Key(SDL_Scancode code, bool down, int repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
  }
  // The which argument names the source mouse; SDL sets it to SDL_TOUCH_MOUSEID for mouse events
  // it derives from touches.
  static SDL_Event MouseButton(uint8_t button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
  }
  // Finger positions are fractions of the window from 0 to 1, with y down, unlike the mouse's
  // points.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  Engine engine;
};

TEST_F(SdlFeed, KeysMapByScancodeAndRepeatsAreIgnored) {
  Feed(Key(SDL_SCANCODE_W, true));
  Feed(Key(SDL_SCANCODE_AC_BACK, true));
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the device back key is Escape";
  Feed(Key(SDL_SCANCODE_W, false));
  // A key held down makes SDL send further downs with the repeat field set. This one comes after
  // the release and must not press W again.
  Feed(Key(SDL_SCANCODE_W, true, 1));
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

// SDL orders its digit scancodes from 1 to 9 and then 0, so 0 can't be mapped by the same offset
// as 1 to 9. A key without a counterpart gives None.
TEST_F(SdlFeed, ScancodeTableCoversRangesAndSpecialKeys) {
  EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_Z), KeyCode::Z);
  EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_0), KeyCode::Alpha0);
  EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_9), KeyCode::Alpha9);
  EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_F12), KeyCode::F12);
  EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_LALT), KeyCode::LeftAlt);
  EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_CAPSLOCK), KeyCode::None);
}

// The point (100, 60) becomes pixel (200, 120), and flipping y gives 720 - 120 = 600. SDL numbers
// the right button 3, while Input knows it as 1.
TEST_F(SdlFeed, MouseMapsPointsYDownToPixelsYUp) {
  Feed(MouseButton(SDL_BUTTON_RIGHT, true, 100, 60));
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(200, 720 - 120));
}

// Look deltas are scaled to pixels as positions are: 3 * 2 = 6 across, and 2 * 2 = 4 downwards,
// which reads as -4 with y up.
TEST_F(SdlFeed, MouseMotionGivesLookDeltaWithYUp) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 10;
  e.motion.y = 10;
  e.motion.xrel = 3;
  e.motion.yrel = 2;
  Feed(e);
  Input::SetLookSensitivity(1.0f);
  engine.Step(0.016f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 6.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -4.0f);
}

// Finger 5 owns the pointer until it lifts. At (0.25, 0.25) it sits at pixel (320, 720 - 180 =
// 540). Finger 6 neither moves the pointer nor releases the button when it lifts.
TEST_F(SdlFeed, FirstFingerIsButtonZeroAndOtherFingersAreIgnored) {
  Feed(Finger(SDL_FINGERDOWN, 5, 0.25f, 0.25f));
  Feed(Finger(SDL_FINGERDOWN, 6, 0.9f, 0.9f));
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(320, 540));
  Feed(Finger(SDL_FINGERUP, 6, 0.9f, 0.9f));
  Feed(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f));
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(640, 360));
  Feed(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// Finger 5 goes down while the inner engine exists and is never lifted. If that claim outlived the
// engine, finger 6 would count as a second finger and be ignored here.
TEST_F(SdlFeed, AFingerDownInAnotherEngineLeavesThisOneFree) {
  {
    Engine ended;
    Feed(Finger(SDL_FINGERDOWN, 5, 0.25f, 0.25f));
  }
  Feed(Finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f));
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(640, 360));
}

// The finger event already presses button 0, so the mouse copy of the same touch would count it
// twice.
TEST_F(SdlFeed, SynthesisedMouseFromTouchIsIgnored) {
  Feed(MouseButton(SDL_BUTTON_LEFT, true, 10, 10, SDL_TOUCH_MOUSEID));
  engine.Step(0.016f);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlFeed, TextInputAndFocusLoss) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "ok");
  Feed(text);
  Feed(Key(SDL_SCANCODE_D, true));
  engine.Step(0.016f);
  EXPECT_EQ(Input::inputString(), "ok");
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // After the focus is gone the key-up may go to another window, so losing focus must itself
  // release D or it would stay held.
  Feed(focus);
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
}

}  // namespace

namespace {

// SDL reports controller axes as signed 16-bit values, from -32768 to 32767.
SDL_Event PadAxis(uint8_t axis, int16_t value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

SDL_Event PadButton(uint8_t button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = button;
  return e;
}

// Values are scaled to the range of Input's axes: 16384 / 32767 is just over 0.5, hence the
// tolerance. A trigger at 30000, about 0.92, presses its button; at 1000, about 0.03, the button
// is up although the axis still reads above 0, so the axis keeps its small values.
TEST_F(SdlFeed, GameControllerSticksReadUpAndTriggersPressTheirButtons) {
  Feed(PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, -32767));  // SDL's up is negative
  Feed(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 16384));
  Feed(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
  Feed(PadButton(SDL_CONTROLLER_BUTTON_Y, true));
  engine.Step(0.016f);
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::RightY), 1.0f);
  EXPECT_NEAR(Input::GetGamepadAxis(GamepadAxis::RightX), 0.5f, 1e-3f);
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::RightTrigger));
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::North)) << "Y sits at the north of the pad";
  Feed(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1000));
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::RightTrigger));
  EXPECT_GT(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 0.0f);
}

}  // namespace
