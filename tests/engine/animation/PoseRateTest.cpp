/*
 * Checks how often rigs are posed, depending on how they show in the current views. The first test
 * asks AnimationView directly for its interval; the rest give AnimationSystem a view source and
 * count the steps in which an arm's change stamp moves. Posing less often must not slow the
 * animator's clock or its events, and a crowd's poses must be shared out over the frames.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/AnimationFixture.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimationView.h"

namespace {

// A 60-degree view from `eye` towards `target`, as a camera would give it.
AnimationView ViewFrom(glm::vec3 eye, glm::vec3 target, float fieldOfView = 60.0f) {
  const glm::mat4 projection = glm::perspective(glm::radians(fieldOfView), 16.0f / 9.0f, 0.3f, 1000.0f);
  return AnimationView(projection * glm::lookAt(eye, target, {0, 1, 0}), eye, fieldOfView);
}

TEST(AnimationViewTest, PosesLessOftenTheSmallerARigShowsAndRarelyOutOfView) {
  // A little more than the height of the rig's head, 1.65 m.
  constexpr float kHumanReach = 1.7f;
  const struct {
    const char* what;
    glm::vec3 rig;
    float fieldOfView;
    int interval;
  } cases[] = {
      {"close in front", {0, 0, -10}, 60, AnimationView::kEveryFrame},
      {"100 m off, unzoomed", {0, 0, -100}, 60, AnimationView::kSmall},
      {"100 m off, through a scope", {0, 0, -100}, 30, AnimationView::kEveryFrame},
      {"300 m off, unzoomed", {0, 0, -300}, 60, AnimationView::kTiny},
      {"behind the eye", {0, 0, 10}, 60, AnimationView::kUnseen},
      {"far to the side", {200, 0, -10}, 60, AnimationView::kUnseen},
      {"standing over the eye", {0, -1, 0}, 60, AnimationView::kEveryFrame},
  };
  for (const auto& c : cases) {
    const AnimationView view = ViewFrom({0, 1, 0}, {0, 1, -1}, c.fieldOfView);
    EXPECT_EQ(view.PoseInterval(c.rig, kHumanReach), c.interval) << c.what;
  }
}

class PoseRateTest : public AnimationTest {
 protected:
  void Watch(glm::vec3 eye, glm::vec3 target) {
    engine.System<AnimationSystem>().SetViewSource(
        [this, eye, target](std::vector<AnimationView>& views) { views.push_back(ViewFrom(eye, target)); });
  }

  // How many of `frames` steps moved the part.
  int FramesThatMove(const Transform& part, int frames) {
    // Counts by stamp, so the part's clip has to keep it moving: a held pose would count as no
    // move even when posed.
    int moved = 0;
    for (int i = 0; i < frames; ++i) {
      const uint64_t before = part.changeStamp();
      engine.Step(0.02f, false);
      if (part.changeStamp() != before) ++moved;
    }
    return moved;
  }
};

TEST_F(PoseRateTest, ARigOutOfViewPosesEveryFewFramesWhileItsClockAndEventsRunOn) {
  Entity* zombie = Humanoid();
  auto* counter = zombie->Add<EventCounter>();
  Animator* animator = WithAnimator(zombie);
  animator->Play("Swinging");
  Watch({0, 1, 5}, {0, 1, 10});  // looking away
  const Transform& arm = zombie->FindChild("ArmL")->transform();
  engine.Step(0.02f, false);  // the first advance always poses

  // One pose falls in each run of kUnseen frames.
  EXPECT_EQ(FramesThatMove(arm, 48), 48 / AnimationView::kUnseen);
  EXPECT_EQ(counter->strikes, 1);  // 0.98 s of a 1 s loop: its strike at 0.5 s came on time
  // The first step and these 48 make 49 x 0.02 = 0.98 s: the clock has counted the frames without
  // a pose too.
  EXPECT_NEAR(animator->normalizedTime(), 0.98f, 1e-4f);

  Watch({0, 1, 5}, {0, 1, 0});  // turning to it: every frame poses again
  EXPECT_EQ(FramesThatMove(arm, 10), 10);
}

TEST_F(PoseRateTest, WithoutViewsEveryRigPosesEveryFrame) {
  Entity* zombie = Humanoid();
  WithAnimator(zombie)->Play("Swinging");
  EXPECT_EQ(FramesThatMove(zombie->FindChild("ArmL")->transform(), 12), 12);
}

TEST_F(PoseRateTest, ACrowdOutOfViewSpreadsItsPosesOverTheFrames) {
  std::vector<Transform*> arms;
  // Two rigs for every frame of the interval, so an even spread poses exactly two in each.
  for (int i = 0; i < AnimationView::kUnseen * 2; ++i) {
    Entity* zombie = Humanoid();
    WithAnimator(zombie)->Play("Swinging");
    arms.push_back(&zombie->FindChild("ArmL")->transform());
  }
  Watch({0, 1, 5}, {0, 1, 10});
  // The first advance poses every rig at once, so it is left out of the count.
  engine.Step(0.02f, false);
  for (int frame = 0; frame < AnimationView::kUnseen; ++frame) {
    int moved = 0;
    std::vector<uint64_t> before;
    for (const Transform* arm : arms) before.push_back(arm->changeStamp());
    engine.Step(0.02f, false);
    for (size_t i = 0; i < arms.size(); ++i) moved += arms[i]->changeStamp() != before[i] ? 1 : 0;
    EXPECT_EQ(moved, 2) << "frame " << frame;
  }
}

}  // namespace
