/*
 * Steps an engine by hand to check when routines and delayed destroys take effect and what ends
 * them. Routines write to shared counters and flags, which stay readable once the routine, its
 * component or its scene is gone. At 0.02 s a step a 0.1 s delay is about five steps, so the tests
 * look after four and after six and do not depend on the exact frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Routines.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

// Counts frames into a counter that outlives whatever started the routine.
Routine CountFrames(std::shared_ptr<int> frames) {
  // Runs up to the first co_await inside Routines::Start, so the count is already 1 before any
  // step. It never returns, so a Stop or a scene change has to end it.
  for (;;) {
    ++*frames;
    co_await NextFrame{};
  }
}

Routine SetAfter(std::shared_ptr<bool> flag, float seconds) {
  co_await WaitSeconds{seconds};
  *flag = true;
}

void Steps(Engine& engine, int frames, float dt = 0.02f) {
  for (int i = 0; i < frames; ++i) engine.Step(dt);
}

TEST(EngineRoutines, RunOnGameTimeAndOutliveTheComponentThatStartedThem) {
  struct Starter : Component {
    std::shared_ptr<bool> flag = std::make_shared<bool>(false);
    void Awake() override { Routines::Start(SetAfter(flag, 0.1f)); }
  };
  Engine engine;
  Entity* e = CreateEntity("starter");
  // Copied out first, because the component that owns the member goes away with its entity.
  std::shared_ptr<bool> flag = e->Add<Starter>()->flag;
  Destroy(e);
  Time::SetTimeScale(0.0f);
  // Twenty steps would be 0.4 s, but at scale zero no game time passes and the wait must not end.
  Steps(engine, 20);
  EXPECT_FALSE(*flag);
  Time::SetTimeScale(1.0f);
  Steps(engine, 4);
  EXPECT_FALSE(*flag);
  Steps(engine, 2);
  EXPECT_TRUE(*flag);
}

TEST(EngineRoutines, EndWithTheirSceneUnlessKeptAndStopOnRequest) {
  Engine engine;
  auto plain = std::make_shared<int>(0), kept = std::make_shared<int>(0), stopped = std::make_shared<int>(0);
  const RoutineId plainId = Routines::Start(CountFrames(plain));
  const RoutineId keptId = Routines::Start(CountFrames(kept), RoutineScope::Kept);
  const RoutineId stoppedId = Routines::Start(CountFrames(stopped), RoutineScope::Kept);
  Steps(engine, 2);
  Routines::Stop(stoppedId);
  SceneManager::CreateScene("next");
  Steps(engine, 3);
  // One count from Start and two from the steps make 3 for the plain and the stopped routine; the
  // kept one gets three more in the new scene.
  EXPECT_EQ(*plain, 3);
  EXPECT_EQ(*kept, 6);
  EXPECT_EQ(*stopped, 3);
  EXPECT_FALSE(Routines::IsRunning(plainId));
  EXPECT_TRUE(Routines::IsRunning(keptId));
  EXPECT_FALSE(Routines::IsRunning(stoppedId));
}

TEST(EngineRoutines, ARoutineThatLoadsASceneOutsideAFrameEndsWithTheOldOne) {
  Engine engine;
  auto frames = std::make_shared<int>(0);
  // Captures nothing and takes the counter by value, because a coroutine keeps its parameters but
  // not the lambda's captures.
  auto loadThenCount = [](std::shared_ptr<int> count) -> Routine {
    SceneManager::CreateScene("next");
    for (;;) {
      ++*count;
      co_await NextFrame{};
    }
  };
  // The load happens during Start, so the routine is already ended at its first co_await, having
  // counted once, and Start returns 0.
  EXPECT_EQ(Routines::Start(loadThenCount(frames)), 0u);
  Steps(engine, 2);
  EXPECT_EQ(*frames, 1);
}

TEST(DelayedDestroy, WaitsForGameTimeAndLeavesAnObjectThatWentFirst) {
  Engine engine;
  Entity* timed = CreateEntity("timed");
  Entity* child = CreateEntity("child", timed);
  Entity* gone = CreateEntity("gone");
  Entity* holder = CreateEntity("holder");
  Component* part = holder->Add<Component>();
  Ref<Entity> timedRef = timed, childRef = child;
  Ref<Component> partRef = part;
  Object::Destroy(timed, 0.1f);
  Object::Destroy(part, 0.1f);
  Object::Destroy(gone, 0.1f);
  // Destroyed ahead of its timer, which must then expire without touching the dead entity.
  Destroy(gone);
  EXPECT_TRUE(timedRef);

  Time::SetTimeScale(0.0f);
  Steps(engine, 30);
  EXPECT_TRUE(timedRef);
  Time::SetTimeScale(1.0f);
  Steps(engine, 4);
  EXPECT_TRUE(timedRef);
  Steps(engine, 2);
  EXPECT_FALSE(timedRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(partRef);
  // The timer on the component removes only that component; its entity stays.
  EXPECT_NE(FindEntity("holder"), nullptr);
}

TEST(DelayedDestroy, ZeroOrBadDelaysDestroyAtOnceAndAKeptObjectKeepsItsTimer) {
  Engine engine;
  Entity* now = CreateEntity("now");
  Entity* nan = CreateEntity("nan");
  Ref<Entity> nowRef = now, nanRef = nan;
  Object::Destroy(now, 0.0f);
  // NaN would never compare as elapsed, so it has to be treated like a zero delay.
  Object::Destroy(nan, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(nowRef);
  EXPECT_FALSE(nanRef);

  Entity* kept = CreateEntity("kept");
  DontDestroyOnLoad(kept);
  Ref<Entity> keptRef = kept;
  Object::Destroy(kept, 0.1f);
  SceneManager::CreateScene("next");
  // The timer carries on across the scene change: 0.06 s is too early, and three more steps make
  // 0.12 s.
  Steps(engine, 3);
  EXPECT_TRUE(keptRef);
  Steps(engine, 3);
  EXPECT_FALSE(keptRef);
}

}  // namespace
