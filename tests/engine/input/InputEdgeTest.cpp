/*
 * Drives keys, pointer, text and gamepad through injected events and checks what the polling calls
 * report after a frame. Injection queues an event, engine.Step applies it, and the resulting down
 * or up edge lasts one frame. When a key, button or trigger would change twice in the same frame,
 * the second change waits for the next Step, and pointer moves queued behind it wait as well. The
 * order of injections and the number of Steps therefore decide what a test may expect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

class InputEdges : public ::testing::Test {
 protected:
  // GoogleTest creates a new fixture object for each test, so the engine is new each time although
  // Input is reached through static calls.
  Engine engine;
};

TEST_F(InputEdges, KeyDownShowsOnTheNextFrameOnlyAndHeldWhileDown) {
  Input::InjectKey(KeyCode::Space, true);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "injection waits for the next frame";
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  engine.Step(0.016f);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  Input::InjectKey(KeyCode::Space, false);
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  engine.Step(0.016f);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

// Three changes to one key take three frames: the first Step shows the down, the second the up,
// the third the next down. Collapsing them to the final state would lose the tap in between.
TEST_F(InputEdges, TapBetweenFramesReadsDownThenUpOnConsecutiveFrames) {
  Input::InjectKey(KeyCode::Escape, true);
  Input::InjectKey(KeyCode::Escape, false);
  Input::InjectKey(KeyCode::Escape, true);
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

// The first Step applies the move to (10, 20) and the press, then stops at the release because
// button 0 has already changed. The move to (300, 400) lies behind that release, so a click is
// read at the place where it happened.
TEST_F(InputEdges, PointerPositionFollowsTheEventsUpToEachButtonChange) {
  Input::InjectPointerMove({10, 20});
  Input::InjectPointerButton(0, true);
  Input::InjectPointerButton(0, false);
  Input::InjectPointerMove({300, 400});
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 20)) << "the release and later moves wait a frame";
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(300, 400));
}

// The first Step uses up the real down edge. The second down finds W already held, so it changes
// nothing and W simply stays held.
TEST_F(InputEdges, RepeatedDownWhileHeldIsNoNewEdge) {
  Input::InjectKey(KeyCode::W, true);
  engine.Step(0.016f);
  Input::InjectKey(KeyCode::W, true);
  engine.Step(0.016f);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
}

// Letting go goes through the same edges as a normal release, so code waiting for an up edge still
// sees one on the next frame.
TEST_F(InputEdges, ReleaseAllLetsGoOfEveryHeldKeyAndButton) {
  Input::InjectKey(KeyCode::LeftShift, true);
  Input::InjectPointerButton(1, true);
  engine.Step(0.016f);
  Input::ReleaseAll();
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
}

// Neither injection leaves a trace: anyKeyDown stays false as well, so a rejected button or key
// can't pass for a press. Reads with an index outside the range, negative ones included, return
// false.
TEST_F(InputEdges, OutOfRangeButtonsAndNoneKeyReadFalse) {
  Input::InjectPointerButton(7, true);
  Input::InjectKey(KeyCode::None, true);
  engine.Step(0.016f);
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButton(-1));
  EXPECT_FALSE(Input::GetKey(KeyCode::None));
  EXPECT_FALSE(Input::anyKeyDown());
}

struct AxisCase {
  std::vector<KeyCode> held;
  float horizontal;
  float vertical;
};

// Letters and arrows feed the same axis. Opposite directions cancel, so A with D gives -1 + 1 = 0,
// while two keys for one direction don't add up: DownArrow with S gives -1, not -2.
TEST_F(InputEdges, MovementAxesFromLettersAndArrows) {
  const std::vector<AxisCase> cases = {
      {{}, 0, 0},
      {{KeyCode::A}, -1, 0},
      {{KeyCode::RightArrow}, 1, 0},
      {{KeyCode::A, KeyCode::D}, 0, 0},
      {{KeyCode::W, KeyCode::LeftArrow}, -1, 1},
      {{KeyCode::DownArrow, KeyCode::S}, 0, -1},
  };
  for (const AxisCase& c : cases) {
    for (KeyCode k : c.held) Input::InjectKey(k, true);
    engine.Step(0.016f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
    EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
    // Clears the held keys and spends a frame on their release, so the next case starts with
    // nothing down.
    Input::ReleaseAll();
    engine.Step(0.016f);
  }
}

// Deltas within a frame add up before scaling: (4 + 6) * 0.5 = 5 across and (-2 + 0) * 0.5 = -1
// up. A frame without look events reads 0 instead of keeping the last delta.
TEST_F(InputEdges, LookAxesScaleTheFramesDeltaBySensitivityAndReset) {
  Input::SetLookSensitivity(0.5f);
  Input::InjectLookDelta({4, -2});
  Input::InjectLookDelta({6, 0});
  engine.Step(0.016f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
  engine.Step(0.016f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

// An axis may be polled each frame, so a wrong name must not flood the log: two reads of "Jump"
// leave one message.
TEST_F(InputEdges, UnknownAxisReadsZeroAndIsReportedOnce) {
  LogCapture log;
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(log.Count("Input: no axis named \"Jump\""), 1);
}

// Both injections join in order within the frame, and the two-byte UTF-8 character C3 A9 comes
// through whole.
TEST_F(InputEdges, TypedTextShowsForOneFrame) {
  Input::InjectText("h\xC3\xA9");
  Input::InjectText("!");
  engine.Step(0.016f);
  EXPECT_EQ(Input::inputString(), "h\xC3\xA9!");
  engine.Step(0.016f);
  EXPECT_EQ(Input::inputString(), "");
}

}  // namespace

namespace {

class GamepadInput : public ::testing::Test {
 protected:
  Engine engine;
};

// A trigger is both an axis and a button. Its press holds back the later 0.0, so on the down frame
// the axis still reads 1.0 and the two views agree.
TEST_F(GamepadInput, ATriggerPressAndReleaseBetweenFramesStillShowsBothEdges) {
  Input::InjectGamepadAxis(GamepadAxis::LeftTrigger, 1.0f);
  Input::InjectGamepadAxis(GamepadAxis::LeftTrigger, 0.0f);
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::LeftTrigger));
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftTrigger), 1.0f) << "the release waits with its axis";
  engine.Step(0.016f);
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::LeftTrigger));
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftTrigger), 0.0f);
}

TEST_F(GamepadInput, ReleaseAllCentresSticksAndLetsGoOfButtonsAndTriggers) {
  Input::InjectGamepadAxis(GamepadAxis::RightX, -0.8f);
  Input::InjectGamepadAxis(GamepadAxis::RightTrigger, 0.9f);
  Input::InjectGamepadButton(GamepadButton::South, true);
  engine.Step(0.016f);
  Input::ReleaseAll();
  engine.Step(0.016f);
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::RightX), 0.0f);
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::RightTrigger));
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::South));
}

TEST_F(GamepadInput, MovementAxesFollowTheLeftStickPastItsDeadZoneUnlessKeysAreHeld) {
  struct Case {
    float stick;
    bool keyD;
    float horizontal;
  };
  // The cases share one engine and overwrite the stick and D each time. A stick at 0.1 lies inside
  // the dead zone and gives 0; -0.6 passes through unscaled; with D held the key wins outright,
  // giving 1 and not the sum 0.4.
  for (const Case c : {Case{0.1f, false, 0.0f}, Case{-0.6f, false, -0.6f}, Case{-0.6f, true, 1.0f}}) {
    Input::InjectGamepadAxis(GamepadAxis::LeftX, c.stick);
    Input::InjectKey(KeyCode::D, c.keyD);
    engine.Step(0.016f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << "stick " << c.stick << " D " << c.keyD;
  }
}

// Sticks are limited to 1 at the top, so 7 becomes 1, and a trigger can't go below 0, so -1
// becomes 0. NaN fails ordinary comparisons and could slip through a plain clamp; it has to read
// as 0.
TEST_F(GamepadInput, OutOfRangeAndNanAxisValuesAreClamped) {
  Input::InjectGamepadAxis(GamepadAxis::LeftY, 7.0f);
  Input::InjectGamepadAxis(GamepadAxis::RightTrigger, -1.0f);
  Input::InjectGamepadAxis(GamepadAxis::RightY, std::nanf(""));
  engine.Step(0.016f);
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftY), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::RightY), 0.0f);
}

}  // namespace
