#include "engine/animation/AnimationFixture.h"
#include "engine/animation/StateMachineBehaviour.h"

// Registered by name, so outside the unnamed namespace.
inline std::vector<std::string> events;

// Logs "enter LABEL" / "exit LABEL"; counts its own entries; with `swapTo` set, gives
// the animator another controller from inside its enter hook.
struct StateLog : StateMachineBehaviour {
  std::string label;
  std::string swapTo;
  int entries = 0;
  void OnStateEnter(Animator& animator, const AnimatorState& state) override {
    ++entries;
    events.push_back("enter " + label);
    if (!swapTo.empty()) animator.controller = Assets::Load<AnimatorController>(swapTo);
  }
  void OnStateExit(Animator& animator, const AnimatorState& state) override { events.push_back("exit " + label); }
  static void Reflect(TypeBuilder<StateLog>& t) {
    t.Field("label", &StateLog::label).Field("swapTo", &StateLog::swapTo);
  }
};

namespace {

class StateMachineBehaviourTest : public AnimationTest {
 protected:
  StateMachineBehaviourTest() {
    RegisterStateMachineBehaviour<StateLog>();
    events.clear();
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

TEST_F(StateMachineBehaviourTest, EnterAndExitFollowTransitionsBlendsAndJumps) {
  Animator* animator = WithAnimator(Humanoid(), "controllers/watched.json");
  EXPECT_TRUE(Take().empty());  // nothing before the animator first advances
  engine.Step(0.02f, false);
  EXPECT_EQ(Take(), Events{"enter idle"});

  animator->SetInteger("state", 1);
  engine.Step(0.02f, false);
  EXPECT_EQ(Take(), (Events{"enter walk", "enter walk2"}));  // the blend begins; idle is still fading
  Run(0.1f);
  EXPECT_TRUE(Take().empty());
  Run(0.2f);
  EXPECT_EQ(Take(), Events{"exit idle"});  // once the blend is over

  animator->SetInteger("state", 0);  // no blend: out, then in, in one frame
  engine.Step(0.02f, false);
  EXPECT_EQ(Take(), (Events{"exit walk", "exit walk2", "enter idle"}));

  animator->SetInteger("state", 1);
  engine.Step(0.02f, false);
  Take();
  animator->Play("Idle");  // a jump mid-blend leaves both states at once
  EXPECT_EQ(Take(), (Events{"exit idle", "exit walk", "exit walk2", "enter idle"}));
}

TEST_F(StateMachineBehaviourTest, EveryAnimatorRunsItsOwnCopiesWithTheFileFields) {
  Animator* first = WithAnimator(Humanoid("A"), "controllers/watched.json");
  Animator* second = WithAnimator(Humanoid("B"), "controllers/watched.json");
  engine.Step(0.02f, false);
  first->Play("Walk");
  first->Play("Idle");
  ASSERT_NE(first->GetBehaviour<StateLog>(), nullptr);
  EXPECT_NE(first->GetBehaviour<StateLog>(), second->GetBehaviour<StateLog>());
  EXPECT_EQ(first->GetBehaviour<StateLog>()->label, "idle");
  EXPECT_EQ(first->GetBehaviour<StateLog>()->entries, 2);
  EXPECT_EQ(second->GetBehaviour<StateLog>()->entries, 1);
  const auto& templates = Assets::Load<AnimatorController>("controllers/watched.json")->states[0].behaviours;
  EXPECT_EQ(static_cast<StateLog&>(*templates[0]).entries, 0);
}

TEST_F(StateMachineBehaviourTest, AHookThatSwapsTheControllerEndsTheOldStatesCallbacks) {
  Animator* animator = WithAnimator(Humanoid(), "controllers/watched.json");
  engine.Step(0.02f, false);
  Take();
  animator->SetTrigger("hit");
  engine.Step(0.02f, false);
  EXPECT_EQ(Take(), (Events{"exit idle", "enter hit"}));
  Run(0.1f);
  EXPECT_TRUE(animator->IsInState("Idle"));  // the swapped-in controller's default state
  EXPECT_TRUE(Take().empty());
}

}  // namespace
