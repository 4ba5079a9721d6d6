/*
 * Checks the Animation component, which plays clips without a controller: starting by name or by
 * itself, wrap modes, Euler order, events and offsets on the entity's own transform. The tests put
 * a clip on a small hierarchy, step the engine and compare the part's rotation, the event counts
 * and isPlaying with what the clip should give at that time.
 */
#include "engine/animation/AnimationFixture.h"

namespace {

class LegacyAnimationTest : public AnimationTest {
 protected:
  Entity* Chest() {
    Entity* chest = CreateEntity("Chest");
    CreateEntity("Lid", chest)->transform().SetLocalPosition({0, 0.5f, -0.3f});
    return chest;
  }
};

TEST_F(LegacyAnimationTest, PlaysAClipByNameAndHoldsItsLastPose) {
  Entity* chest = Chest();
  auto* counter = chest->Add<EventCounter>();
  auto* animation = chest->Add<Animation>();
  animation->clips = {Assets::Load<AnimationClip>("clips/lid_open.json")};
  // A clip that is just listed in clips does not start by itself; Play has to name it.
  engine.Step(0.02f, false);
  EXPECT_FALSE(animation->isPlaying());

  EXPECT_TRUE(animation->Play("open"));
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_TRUE(animation->IsPlaying("open"));
  EXPECT_FALSE(animation->IsPlaying("close"));
  Run(0.2f);
  EXPECT_NEAR(PitchOf(chest, "Lid"), -40.0f, 0.5f);
  Run(0.5f);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_NEAR(PitchOf(chest, "Lid"), -100.0f, 0.5f);
  EXPECT_EQ(chest->FindChild("Lid")->transform().LocalPosition(), glm::vec3(0, 0.5f, -0.3f));
  // The 0.7 s run goes on past the clip's end, yet its event has fired once.
  EXPECT_EQ(counter->opened, 1);

  LogCapture log;
  EXPECT_FALSE(animation->Play("close"));
  EXPECT_TRUE(Logged(log, "no clip \"close\""));
}

TEST_F(LegacyAnimationTest, WrapModesDecideWhetherItKeepsPlaying) {
  struct Case {
    WrapMode mode;
    bool playingAfter;
  };
  // Default stops at the end of this clip, while ClampForever goes on counting as playing.
  for (const Case& c : {Case{WrapMode::Default, false}, Case{WrapMode::Loop, true}, Case{WrapMode::PingPong, true},
                        Case{WrapMode::ClampForever, true}}) {
    Entity* chest = Chest();
    chest->Add<EventCounter>();
    auto* animation = chest->Add<Animation>();
    animation->clip = Assets::Load<AnimationClip>("clips/lid_open.json");
    animation->wrapMode = c.mode;
    Run(0.8f);  // played automatically from its first frame
    EXPECT_EQ(animation->isPlaying(), c.playingAfter) << static_cast<int>(c.mode);
    if (c.mode == WrapMode::PingPong) {
      // The lid is on its way back: -40 degrees is also its pose at 0.2 s in the test above, which
      // fits a 0.5 s clip, as 1.0 - 0.8 = 0.2.
      EXPECT_NEAR(PitchOf(chest, "Lid"), -40.0f, 1.0f);
    }
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    Destroy(chest);
  }
}

// A clip's Euler angles turn a part as the engine reads Euler angles everywhere: Y, then X, then Z.
TEST_F(LegacyAnimationTest, AClipTurnsAPartInTheEnginesEulerOrder) {
  Entity* rig = CreateEntity("Rig");
  Entity* head = CreateEntity("Head", rig);
  rig->Add<Animation>()->clip = Assets::Load<AnimationClip>("clips/turn.json");
  Run(0.1f);
  const glm::quat expected = QuatFromEulerDegrees({30, -75, 140});
  // Opposite quaternions are the same rotation, so a dot product of 1 or -1 is a match.
  EXPECT_NEAR(std::abs(glm::dot(head->transform().LocalRotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(LegacyAnimationTest, LoopingClipFiresItsEventEachLoop) {
  Entity* arm = CreateEntity("Arm");
  CreateEntity("ArmL", arm);
  auto* counter = arm->Add<EventCounter>();
  auto* animation = arm->Add<Animation>();
  animation->clip = Assets::Load<AnimationClip>("clips/swing.json");
  Run(3.2f);
  // With a strike 0.5 s into each 1 s loop, 3.2 s takes in those at 0.5, 1.5 and 2.5 s.
  EXPECT_EQ(counter->strikes, 3);
  EXPECT_TRUE(animation->IsPlaying("swing"));
}

TEST_F(LegacyAnimationTest, RootOffsetLayersOverCodeMovesAndGoesWhenTheClipEnds) {
  Entity* camera = CreateEntity("Camera");
  auto* animation = camera->Add<Animation>();
  animation->clips = {Assets::Load<AnimationClip>("clips/shake.json")};
  animation->playAutomatically = false;
  animation->Play("shake");

  bool moved = false;
  for (int frame = 0; frame < 30; ++frame) {
    // Code moves the camera before the animation puts its offset on top. The offset must come off
    // again before the next one goes on, or it would pile up; what remains at the end is the
    // code's own 30 x 0.1 = 3.0 in x.
    camera->transform().Translate({0.1f, 0, 0});
    engine.Step(0.02f, false);
    const glm::vec3 p = camera->transform().Position();
    // Remembers a shift from any frame, since a shake can pass through zero on the one that is
    // looked at.
    moved = moved || std::abs(p.y) > 0.01f;
  }
  EXPECT_TRUE(moved);
  EXPECT_FALSE(animation->isPlaying());
  const glm::vec3 p = camera->transform().Position();
  EXPECT_NEAR(p.x, 3.0f, 1e-4f);
  EXPECT_NEAR(p.y, 0.0f, 1e-5f);
  EXPECT_NEAR(EulerDegreesFromQuat(camera->transform().Rotation()).z, 0.0f, 1e-3f);
}

}  // namespace
