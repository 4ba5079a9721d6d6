/*
 * Tries the game's own clips and controllers on the test rig, where the other animation tests use
 * small fixtures. The humanoid clips are loaded and looped one by one, the humanoid controller is
 * driven through its states by parameters, and two prop clips are played to their end. A clip or
 * controller edited in the assets can therefore fail here without a change in code.
 */
#include <cstdlib>

#include "engine/animation/AnimationFixture.h"

namespace {

std::filesystem::path ShippedAssets() {
  // DR_ASSETS points the tests at another content folder; unset or empty, it falls back to the
  // source tree.
  if (const char* env = std::getenv("DR_ASSETS"); env && *env) return env;
  return std::filesystem::path(DR_SOURCE_DIR) / "assets";
}

class ShippedAnimationsTest : public AnimationTest {
 protected:
  ShippedAnimationsTest() : AnimationTest(ShippedAssets()) {}
};

TEST_F(ShippedAnimationsTest, HumanoidClipsLoadAndFitTheCapsuleRig) {
  LogCapture log;
  int clips = 0;
  for (const auto& file : std::filesystem::directory_iterator(ShippedAssets() / "animations" / "humanoid")) {
    SCOPED_TRACE(file.path().string());
    auto clip = Assets::Load<AnimationClip>("animations/humanoid/" + file.path().filename().string());
    Entity* zombie = Humanoid();
    auto* animation = zombie->Add<Animation>();
    animation->clip = clip;
    animation->wrapMode = WrapMode::Loop;
    // Receives the events that clips call on their entity.
    zombie->Add<EventCounter>();
    // Half a length more than one pass, so each clip also runs across its loop seam.
    Run(clip->length * 1.5f);
    EXPECT_TRUE(animation->isPlaying());
    Destroy(zombie);
    ++clips;
  }
  // Guards against a folder that is missing clips, which the loop alone would pass; adding or
  // removing a clip means changing this number.
  EXPECT_EQ(clips, 8);
  // Whatever was logged while loading or playing counts as a failure.
  for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

TEST_F(ShippedAnimationsTest, HumanoidControllerDrivesLocomotionActionsAndDeath) {
  Entity* zombie = Humanoid();
  auto* counter = zombie->Add<EventCounter>();
  Animator* animator = WithAnimator(zombie, "animations/humanoid_controller.json");
  const std::pair<int, const char*> locomotion[] = {{1, "Walk"}, {2, "Run"}, {3, "Eat"}, {0, "Idle"}};
  for (const auto& [state, name] : locomotion) {
    animator->SetInteger("state", state);
    Run(0.5f);
    EXPECT_TRUE(animator->IsInState(name)) << name;
  }

  animator->SetInteger("state", 1);
  // The walk's condition and the trigger hold in the same frame, and the attack has to win.
  animator->SetTrigger("attack");
  engine.Step(0.02f, false);
  EXPECT_TRUE(animator->IsInState("Attack"));
  Run(1.5f);  // the swing lands once, then idle hands back to the walk
  EXPECT_EQ(counter->strikes, 1);
  EXPECT_TRUE(animator->IsInState("Walk"));

  animator->SetInteger("state", 9);
  Run(1.5f);
  EXPECT_TRUE(animator->IsInState("Death"));
  // Death is final: a hit must not bring the body back up.
  animator->SetTrigger("hit");
  Run(0.5f);
  EXPECT_TRUE(animator->IsInState("Death"));
  // The head rests at 1.65 m when the rig stands.
  EXPECT_LT(zombie->FindChild("Head")->transform().LocalPosition().y, 0.4f);  // lying down
}

TEST_F(ShippedAnimationsTest, PropClipsOpenALidAndShakeWithoutDrift) {
  Entity* chest = CreateEntity("Chest");
  CreateEntity("Lid", chest);
  auto* lid = chest->Add<Animation>();
  lid->clip = Assets::Load<AnimationClip>("animations/props/lid_open.json");
  Run(1.0f);
  EXPECT_FALSE(lid->isPlaying());
  EXPECT_NEAR(PitchOf(chest, "Lid"), 110.0f, 0.5f);

  Entity* camera = CreateEntity("Camera");
  camera->transform().SetPosition({1, 2, 3});
  auto* shake = camera->Add<Animation>();
  shake->clip = Assets::Load<AnimationClip>("animations/props/camera_shake.json");
  engine.Step(0.02f, false);
  // The second step gives a shake that starts from zero offset time to show.
  engine.Step(0.02f, false);
  EXPECT_GT(glm::distance(camera->transform().Position(), glm::vec3(1, 2, 3)), 1e-3f);
  Run(1.0f);
  // The clip is over and its offset is gone: the camera is back where it was placed, with nothing
  // added up along the way.
  EXPECT_LT(glm::distance(camera->transform().Position(), glm::vec3(1, 2, 3)), 1e-5f);
}

}  // namespace
