/*
 * Drives coroutines owned by a component and checks when they resume. StartRoutine runs the body
 * up to its first wait at once, and later steps of the engine resume it when that wait is over.
 * Runner logs a word after each wait, so the log shows how far a routine has come.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

struct Runner : Component {
  std::vector<std::string> log;

  Routine Waits(float seconds) {
    log.push_back("begin");
    co_await WaitSeconds{seconds};
    log.push_back("scaled");
    co_await WaitRealSeconds{seconds};
    log.push_back("real");
  }
  BasicRoutine<bool> Download(bool result) {
    co_await NextFrame{};
    co_return result;
  }
  Routine Outer() {
    // Suspends this routine until the child finishes, and takes the child's co_return value as the
    // result.
    bool ok = co_await Download(true);
    log.push_back(ok ? "child true" : "child false");
    co_await WaitUntil{[this] { return flag; }};
    log.push_back("flag");
  }
  Routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await NextFrame{};
    }
  }
  bool flag = false;
};

TEST(Routines, RunToFirstWaitAtOnceThenResumeOnScaledTime) {
  Engine engine;
  auto* r = CreateEntity("r")->Add<Runner>();
  r->StartRoutine(r->Waits(0.1f));
  EXPECT_EQ(r->log, std::vector<std::string>{"begin"});
  // Four steps make 0.08 s, short of the 0.1 s wait; two more make 0.12 s and pass it.
  for (int i = 0; i < 4; ++i) engine.Step(0.02f);
  EXPECT_EQ(r->log.size(), 1u);
  for (int i = 0; i < 2; ++i) engine.Step(0.02f);
  EXPECT_EQ(r->log.back(), "scaled");
}

TEST(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
  Engine engine;
  auto* r = CreateEntity("r")->Add<Runner>();
  r->StartRoutine(r->Waits(0.1f));
  Time::SetTimeScale(0.0f);
  // A full second of real time goes by here, yet the scaled wait does not move.
  for (int i = 0; i < 50; ++i) engine.Step(0.02f);
  EXPECT_EQ(r->log, std::vector<std::string>{"begin"});
  Time::SetTimeScale(1.0f);
  for (int i = 0; i < 6; ++i) engine.Step(0.02f);
  EXPECT_EQ(r->log.back(), "scaled");
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 6; ++i) engine.Step(0.02f);
  EXPECT_EQ(r->log.back(), "real");
}

TEST(Routines, NestedValueRoutinesAndWaitUntil) {
  Engine engine;
  auto* r = CreateEntity("r")->Add<Runner>();
  r->StartRoutine(r->Outer());
  EXPECT_TRUE(r->log.empty());
  // The child's NextFrame ends in this step, and the outer routine goes on in the same step to log
  // the result and wait for the flag.
  engine.Step(0.02f);
  EXPECT_EQ(r->log, std::vector<std::string>{"child true"});
  engine.Step(0.02f);
  r->flag = true;
  engine.Step(0.02f);
  EXPECT_EQ(r->log.back(), "flag");
}

TEST(Routines, StopWithTheirEntity) {
  Engine engine;
  Entity* e = CreateEntity("r");
  auto* r = e->Add<Runner>();
  r->StartRoutine(r->Forever());
  engine.Step(0.02f);
  // One tick from StartRoutine itself and one from the step.
  EXPECT_EQ(r->log.size(), 2u);
  e->SetActive(false);
  engine.Step(0.02f);
  EXPECT_EQ(r->log.size(), 2u);
  EXPECT_EQ(r->routineCount(), 0);
  e->SetActive(true);
  r->StartRoutine(r->Forever());
  Destroy(e);
  engine.Step(0.02f);  // nothing left to resume; no crash under the sanitizers
}

TEST(Routines, StopRoutineFromInsideItself) {
  struct SelfStopper : Component {
    int runs = 0;
    Routine Loop() {
      for (;;) {
        ++runs;
        // Stops the routine that is running this very line. The body still goes on to its next
        // co_await and is not resumed from there, so the count stays at 3 through the remaining
        // steps.
        if (runs == 3) StopAllRoutines();
        co_await NextFrame{};
      }
    }
  };
  Engine engine;
  auto* s = CreateEntity("s")->Add<SelfStopper>();
  s->StartRoutine(s->Loop());
  for (int i = 0; i < 6; ++i) engine.Step(0.02f);
  EXPECT_EQ(s->runs, 3);
}

}  // namespace
