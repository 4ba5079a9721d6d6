/*
 * Covers the choice of which agents get fine steering and what happens to those that do not. The
 * first test checks the choice itself from distance, agent radius and field of view; the second
 * puts the only view far away and lets two agents walk head-on through each other's start.
 */
#include "engine/navigation/NavigationFixture.h"
#include "engine/navigation/SteeringView.h"

namespace {

TEST(SteeringViewTest, WatchesAgentsDrawnLargeEnoughToReadTheirSteering) {
  constexpr float kZombieRadius = 0.35f;
  const struct {
    const char* what;
    glm::vec3 agent;
    float fieldOfView;
    bool watched;
  } cases[] = {
      {"close in front", {0, 0, -10}, 60, true},
      {"close behind the eye", {0, 0, 10}, 60, true},
      {"50 m off, unzoomed", {0, 0, -50}, 60, true},
      {"100 m off, unzoomed", {0, 0, -100}, 60, false},
      {"100 m off, through a scope", {0, 0, -100}, 15, true},
      {"400 m off, through a scope", {0, 0, -400}, 15, false},
  };
  for (const auto& c : cases) {
    // The view takes an eye position and a field of view but no direction, so an agent behind
    // counts like one in front. Narrowing the field from 60 to 15 degrees magnifies, which brings
    // the agent at 100 m back in.
    EXPECT_EQ(SteeringView({0, 1, 0}, c.fieldOfView).Watches(c.agent, kZombieRadius), c.watched) << c.what;
  }
}

class UnwatchedSteeringTest : public NavigationTest {};

// Far from every view agents sample velocities coarsely: still enough for a head-on
// pair to pass each other to their goals without overlapping.
TEST_F(UnwatchedSteeringTest, AgentsNoViewWatchesStillPassEachOther) {
  // The eye is about 500 m from the yard, well past the 100 m that is already unwatched at 60
  // degrees.
  navigation().SetViewSource([](std::vector<SteeringView>& views) { views.emplace_back(glm::vec3(0, 1, 500), 60.0f); });
  Ground({0, 0, 0}, {20, 1, 20});
  Bake();
  NavMeshAgent* a = Agent("A", {-6, 0, 0});
  NavMeshAgent* b = Agent("B", {6, 0, 0});
  const glm::vec3 goalA(6, 0, 0), goalB(-6, 0, 0);
  a->SetDestination(goalA);
  b->SetDestination(goalB);

  // Starts above the initial gap of 12 m, so the first sample replaces it.
  float closest = 100.0f;
  const bool bothArrived = StepUntil(
      [&] {
        closest = std::min(closest, FlatDistance(a->transform().Position(), b->transform().Position()));
        return FlatDistance(a->transform().Position(), goalA) < 0.3f &&
               FlatDistance(b->transform().Position(), goalB) < 0.3f;
      },
      30.0f);

  EXPECT_TRUE(bothArrived);
  // Allows the two discs to overlap by a tenth of their summed radii.
  EXPECT_GE(closest, (a->radius + b->radius) * 0.9f);
}

}  // namespace
