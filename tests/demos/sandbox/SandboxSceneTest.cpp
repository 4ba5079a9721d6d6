#include <set>
#include <string>

#include "demos/sandbox/SandboxChaser.h"
#include "demos/sandbox/SandboxFixture.h"
#include "demos/sandbox/SandboxReport.h"
#include "demos/sandbox/SandboxWounds.h"
#include "engine/animation/Animator.h"

namespace {

// Ten seconds of the yard with nobody at the controls: the characters idle,
// then walk or run after the circling target and reach it, bodies cross the
// trigger pad, and the scripted clicker's shots go through the input path,
// camera rays and physics into hit and death reactions. The summary printed at
// quit carries the same figures.
TEST_F(SandboxTest, TenSecondsHeadlessExerciseTheWholeStack) {
  LoadSandbox();
  const SandboxReport* report = FindObjectOfType<SandboxReport>();
  ASSERT_NE(report, nullptr);
  const std::vector<SandboxChaser*> chasers = FindObjectsOfType<SandboxChaser>();
  LogCapture log;
  std::set<std::string> statesSeen;
  for (int frame = 1; frame < 600; ++frame) {
    Run(1);
    for (const SandboxChaser* chaser : chasers) statesSeen.insert(chaser->Get<Animator>()->currentStateName());
  }

  const SandboxTally tally = report->Tally();
  EXPECT_EQ(tally.frames, 600);
  EXPECT_EQ(tally.agents, 6);
  EXPECT_GE(tally.reached, 3);
  EXPECT_GE(tally.triggersEntered, 3);
  EXPECT_GE(tally.triggersExited, 2);
  EXPECT_EQ(tally.shots, 4);
  EXPECT_GE(tally.rayHits, 3);
  EXPECT_GE(tally.headHits, 1);
  EXPECT_GE(tally.down, 2);
  EXPECT_EQ(LinesWith(log, "sandbox: shot hit Zombie "), tally.rayHits);
  for (const LogCapture::Line& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  for (const char* state : {"Idle", "Walk", "Run", "Attack", "Hit", "Death"}) {
    EXPECT_TRUE(statesSeen.count(state)) << state;
  }
  for (const SandboxWounds* wounds : FindObjectsOfType<SandboxWounds>()) {
    EXPECT_EQ(wounds->down(), wounds->Get<Animator>()->IsInState("Death")) << wounds->entity().name;
  }

  testing::internal::CaptureStdout();
  engine.Shutdown();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), tally.Summary() + "\n");
  EXPECT_EQ(tally.Summary().rfind("sandbox: 600 frames, 6 agents, ", 0), 0u) << tally.Summary();
}

TEST(SandboxTallyTest, SummaryLine) {
  SandboxTally tally{600, 6, 4, 3, 2, 5, 5, 1, 2};
  EXPECT_EQ(tally.Summary(),
            "sandbox: 600 frames, 6 agents, 4 reached the target, triggers entered 3 exited 2, 5 shots, "
            "ray hits 5 (1 head), 2 characters down");
}

}  // namespace
