/*
 * Checks the Animator, which runs a controller's states: conditions and triggers choose
 * transitions, transitions blend poses, and the current state's clip moves the parts, fires events
 * and can carry the entity along. Most tests set parameters or call Play, step the engine and read
 * the state's name, a part's pitch or the strike count. Parameter changes take effect at the next
 * step, while Play switches state at once. Others cover named operations, scene events, errors in
 * content files and parts that leave the rig.
 */
#include "engine/animation/AnimationFixture.h"
#include "engine/animation/AnimatorParameterSetter.h"
#include "engine/core/SceneEvent.h"

namespace {

class AnimatorTest : public AnimationTest {};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndFollowsIntConditions) {
  Animator* animator = WithAnimator(Humanoid());
  EXPECT_TRUE(animator->IsInState("Idle"));

  animator->SetInteger("state", 1);
  engine.Step(0.02f, false);
  // The target counts as the current state from the first frame of the blend, while isInTransition
  // stays true until the blend is over.
  EXPECT_TRUE(animator->IsInState("Walk"));
  EXPECT_TRUE(animator->isInTransition());
  Run(0.3f);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_EQ(animator->GetInteger("state"), 1);

  animator->SetInteger("state", 2);  // Greater than 1: the lunge
  engine.Step(0.02f, false);
  EXPECT_EQ(animator->currentStateName(), "Lunge");

  // Play puts it back in Walk without waiting for a transition, so the next condition is judged
  // from there.
  animator->Play("Walk");
  animator->SetInteger("state", 0);  // Less than 1: back to idle
  engine.Step(0.02f, false);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, BlendsPosesAcrossATransition) {
  Entity* zombie = Humanoid();
  Animator* animator = WithAnimator(zombie);
  engine.Step(0.02f, false);
  EXPECT_NEAR(PitchOf(zombie, "ArmL"), 0.0f, 1e-3f);  // idle leaves the arm at rest

  animator->SetInteger("state", 1);
  engine.Step(0.02f, false);  // the 0.2 s blend to the 60 degree hold begins
  Run(0.1f);
  // Half of the blend: 0.1 of 0.2 s gives 0.5 x 60 = 30 degrees. The frame that takes the
  // transition adds no blend time; one frame too many would add 6 degrees and fail the check.
  EXPECT_NEAR(PitchOf(zombie, "ArmL"), 30.0f, 0.5f);
  Run(0.2f);
  EXPECT_NEAR(PitchOf(zombie, "ArmL"), 60.0f, 1e-2f);

  animator->SetInteger("state", 0);
  Run(0.4f);
  EXPECT_NEAR(PitchOf(zombie, "ArmL"), 0.0f, 1e-2f);
}

// A held pose is written once: parts that stop moving stop reading as changed, so what
// follows them (colliders, agents) is not placed again every frame.
TEST_F(AnimatorTest, AHeldPoseLeavesItsPartsUnchanged) {
  Entity* zombie = Humanoid();
  Animator* animator = WithAnimator(zombie);
  animator->SetInteger("state", 1);
  const Transform& arm = zombie->FindChild("ArmL")->transform();
  const uint64_t before = arm.changeStamp();
  Run(0.1f);
  EXPECT_NE(arm.changeStamp(), before);  // blending towards the hold

  // That makes 0.4 s, well past the 0.2 s blend, so the stamp is taken with the arm at rest. The
  // ten frames after it must leave the stamp alone.
  Run(0.3f);
  const uint64_t held = arm.changeStamp();
  Run(0.2f);
  EXPECT_EQ(arm.changeStamp(), held);
  EXPECT_NEAR(PitchOf(zombie, "ArmL"), 60.0f, 1e-2f);
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionThatUsesThem) {
  Entity* zombie = Humanoid();
  auto* counter = zombie->Add<EventCounter>();
  Animator* animator = WithAnimator(zombie);

  animator->SetTrigger("attack");
  engine.Step(0.02f, false);
  EXPECT_TRUE(animator->IsInState("Attack"));
  Run(1.2f);  // the swing plays once, then its exit time leads back to idle
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(counter->strikes, 1);
  // A trigger that was still set would start a second attack from Idle here.
  Run(0.5f);
  EXPECT_TRUE(animator->IsInState("Idle"));

  animator->SetTrigger("attack");
  // Set and reset before the next step, the trigger is not seen by a transition.
  animator->ResetTrigger("attack");
  engine.Step(0.02f, false);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateAndCutIntoBlends) {
  Animator* animator = WithAnimator(Humanoid());
  animator->SetInteger("state", 1);
  engine.Step(0.02f, false);
  // The blend from Idle to Walk must still be running here, or the next step would not show that
  // Death can cut into one.
  ASSERT_TRUE(animator->isInTransition());

  animator->SetTrigger("die");
  engine.Step(0.02f, false);
  EXPECT_TRUE(animator->IsInState("Death"));
  Run(0.5f);
  EXPECT_TRUE(animator->IsInState("Death"));  // no transition back to itself

  animator->Play("Idle");
  // Conditions are joined by and: the trigger is set, but state is 9, so Idle stays.
  animator->SetInteger("state", 9);  // the death transition also asks state != 9
  animator->SetTrigger("die");
  engine.Step(0.02f, false);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateByName) {
  Animator* animator = WithAnimator(Humanoid());
  Run(0.5f);
  animator->Play("Swinging");
  EXPECT_TRUE(animator->IsInState("Swinging"));
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
  Run(1.5f);
  // Normalized time keeps counting over loops and does not wrap: 1.5 s of a 1 s clip reads 1.5,
  // not 0.5.
  EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-3f);

  LogCapture log;
  // An unknown state name is logged and leaves the current state as it was.
  animator->Play("Dance");
  EXPECT_TRUE(animator->IsInState("Swinging"));
  EXPECT_TRUE(Logged(log, "no state \"Dance\""));
  animator->SetInteger("speed", 3);
  EXPECT_TRUE(Logged(log, "no Int parameter \"speed\""));
}

TEST_F(AnimatorTest, EventsFireOncePerPassWhateverTheFrameLength) {
  struct Case {
    const char* name;
    float dt;
    int frames;
    int strikes;
  };
  // The 2.9 s frame has to reach the animator whole, so the limit on a frame's length is raised
  // above it.
  Time::SetMaximumDeltaTime(10.0f);
  // The swing strikes at 0.5 s in each 1 s loop.
  for (const Case& c : {Case{"small frames", 0.02f, 150, 3}, Case{"frames ending on the event", 0.25f, 4, 1},
                        Case{"one frame over three loops", 2.9f, 1, 3}, Case{"short of the event", 0.1f, 4, 0}}) {
    SCOPED_TRACE(c.name);
    Entity* zombie = Humanoid();
    auto* counter = zombie->Add<EventCounter>();
    WithAnimator(zombie)->Play("Swinging");
    for (int i = 0; i < c.frames; ++i) engine.Step(c.dt, false);
    EXPECT_EQ(counter->strikes, c.strikes);
    Destroy(zombie);
  }
}

TEST_F(AnimatorTest, NonLoopingStateFiresItsEventOnceEvenWhenAFrameJumpsPastTheEnd) {
  Time::SetMaximumDeltaTime(10.0f);
  Entity* zombie = Humanoid();
  auto* counter = zombie->Add<EventCounter>();
  WithAnimator(zombie)->Play("Attack");
  engine.Step(3.0f, false);
  // The first step jumped over the strike and the end of the clip together; the second must not
  // fire that strike again.
  engine.Step(3.0f, false);
  EXPECT_EQ(counter->strikes, 1);
}

TEST_F(AnimatorTest, EventReceiverMayChangeTheState) {
  Entity* zombie = Humanoid();
  auto* counter = zombie->Add<EventCounter>();
  Animator* animator = WithAnimator(zombie);
  // Play is called from inside the event, while the animator is still advancing the state it
  // leaves.
  counter->onStrike = [animator] { animator->Play("Death"); };
  animator->Play("Swinging");
  Run(2.0f);
  // Left in Swinging, 2 s would have brought strikes at 0.5 and 1.5 s; the change of state at the
  // first one cancels the second.
  EXPECT_EQ(counter->strikes, 1);
  EXPECT_TRUE(animator->IsInState("Death"));
}

TEST_F(AnimatorTest, RootMotionMovesTheEntityOnlyWhenApplied) {
  for (bool applied : {true, false}) {
    SCOPED_TRACE(applied ? "applied" : "ignored");
    Entity* zombie = Humanoid();
    zombie->transform().SetEulerAngles({0, 90, 0});  // facing -X
    Animator* animator = WithAnimator(zombie);
    animator->applyRootMotion = applied;
    animator->Play("Lunge");
    Run(1.5f);  // 2 m a loop along the facing
    const glm::vec3 p = zombie->transform().Position();
    // One and a half loops of 2 m make 3 m. The quarter turn about Y points forward along -X, so x
    // ends at -3 and z stays at 0; without root motion the entity does not move.
    EXPECT_NEAR(p.x, applied ? -3.0f : 0.0f, 0.05f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f);
    Destroy(zombie);
  }
}

TEST_F(AnimatorTest, PrefabAnimatorRunsItsControllerAndTakesOperationsByName) {
  Entity* zombie = Instantiate(*Assets::Load<Prefab>("prefabs/zombie.json"));
  ASSERT_NE(zombie, nullptr);
  auto* animator = zombie->Get<Animator>();
  const OperationInfo* setTrigger = animator->typeInfo()->FindOperation("SetTrigger");
  ASSERT_NE(setTrigger, nullptr);
  // Calls the operation through its reflected name and a generic argument, with no typed call to
  // SetTrigger.
  setTrigger->invoke(animator, SceneArgument(std::string("attack")));
  Run(0.3f);  // at twice the speed the strike lands at 0.25 s
  EXPECT_TRUE(animator->IsInState("Attack"));
  EXPECT_EQ(zombie->Get<EventCounter>()->strikes, 1);
}

TEST_F(AnimatorTest, FloatAndBoolConditionsDriveTransitions) {
  Animator* animator = WithAnimator(Humanoid(), "controllers/stance.json");
  // Before a Set call the parameters read as their starting values from the controller.
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.25f);
  EXPECT_FALSE(animator->GetBool("aiming"));
  EXPECT_TRUE(animator->GetBool("crouched"));
  Run(0.1f);
  EXPECT_TRUE(animator->IsInState("Idle"));

  animator->SetFloat("speed", 0.75f);  // Greater than 0.5
  Run(0.1f);
  EXPECT_TRUE(animator->IsInState("Walk"));
  animator->SetBool("aiming", true);  // crouched must be false as well
  Run(0.1f);
  EXPECT_TRUE(animator->IsInState("Walk"));
  animator->SetBool("crouched", false);
  Run(0.1f);
  EXPECT_TRUE(animator->IsInState("Aim"));
  animator->SetBool("aiming", false);
  animator->SetFloat("speed", 0.05f);  // Less than 0.1: Aim -> Walk -> Idle
  // Five frames are enough for both transitions in turn.
  Run(0.1f);
  EXPECT_TRUE(animator->IsInState("Idle"));

  LogCapture log;
  // The name exists but with another type: the call is logged as a missing parameter of the type
  // asked for, and GetBool gives false.
  animator->SetFloat("aiming", 1.0f);
  EXPECT_TRUE(Logged(log, "no Float parameter \"aiming\""));
  EXPECT_FALSE(animator->GetBool("speed"));
  EXPECT_TRUE(Logged(log, "no Bool parameter \"speed\""));
}

// Scene events carry one value: the setter holds the parameter's name.
TEST_F(AnimatorTest, SceneEventsSetParametersThroughASetter) {
  Entity* zombie = Humanoid();
  Animator* animator = WithAnimator(zombie, "controllers/stance.json");
  // This setter gets no animator and works the one on its own entity; the one on the trigger
  // entity has none beside it, so it is handed the zombie's.
  auto* speed = zombie->Add<AnimatorParameterSetter>();
  speed->parameter = "speed";
  Entity* trigger = CreateEntity("trigger");
  auto* aiming = trigger->Add<AnimatorParameterSetter>();
  aiming->animator = animator;
  aiming->parameter = "aiming";

  const SceneArgument slider = 0.8f;
  // The last field chooses where the value comes from: true passes on the event's own, here 0.8,
  // and false uses the fixed argument stored in the listener, so that call needs no event value.
  EXPECT_TRUE(InvokeSceneListener({zombie, "AnimatorParameterSetter", "SetFloat", {}, true}, &slider));
  EXPECT_TRUE(InvokeSceneListener({trigger, "AnimatorParameterSetter", "SetBool", true, false}, nullptr));
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.8f);
  EXPECT_TRUE(animator->GetBool("aiming"));
}

TEST_F(AnimatorTest, ControllerFilesAreCheckedWhenLoaded) {
  struct Case {
    const char* file;
    const char* message;
  };
  for (const Case& c :
       {Case{"controllers/bad_target.json", "/transitions/0/to: expected a state name, found \"Run\""},
        Case{"controllers/bad_mode.json", "/transitions/0/conditions/0/mode"},
        Case{"controllers/bad_float_mode.json", "expected Greater or Less for a Float parameter"},
        Case{"controllers/bad_bool_mode.json", "expected True or False for a Bool parameter"},
        Case{"controllers/unknown_behaviour.json", "/states/0/behaviours/0/type: expected a state machine"},
        Case{"clips/unordered.json", "/channels/0/keys/1/time: expected keys in time order"}}) {
    SCOPED_TRACE(c.file);
    try {
      // The asset type is a template argument, so the folder decides which loader to call.
      if (std::string(c.file).starts_with("clips/")) {
        Assets::Load<AnimationClip>(c.file);
      } else {
        Assets::Load<AnimatorController>(c.file);
      }
      // Reached when the bad file loads without an error, which would otherwise pass unnoticed.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace

// A part moved out from under its animator is still animated; one destroyed (there or
// under the animator) is left alone, and the other parts go on moving.
TEST_F(AnimatorTest, PartsMovedOutOrDestroyedAreFollowedOrLeftAlone) {
  Entity* zombie = Humanoid();
  Entity* elsewhere = CreateEntity("Elsewhere");
  WithAnimator(zombie)->Play("Swinging");
  Run(0.1f);
  Entity* arm = zombie->FindChild("ArmL");
  // The animator has already run with this arm, and it goes on driving that same entity under its
  // new parent, though the name is no longer found under the zombie.
  arm->SetParent(elsewhere);
  const float before = PitchOf(elsewhere, "ArmL");
  Run(0.1f);
  EXPECT_NE(PitchOf(elsewhere, "ArmL"), before) << "moved out, still animated";

  Destroy(arm);
  Run(0.1f);
  Entity* armR = zombie->FindChild("ArmR");
  // Made after the original arm was destroyed: parts are not looked up again by name, so this one
  // keeps its rest rotation of 0.
  arm = CreateEntity("ArmL", zombie);
  Destroy(armR);
  Run(0.5f);
  EXPECT_EQ(PitchOf(zombie, "ArmL"), 0.0f) << "a new part of the same name is not the bound one";
}
