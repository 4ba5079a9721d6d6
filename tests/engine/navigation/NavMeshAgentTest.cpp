/*
 * Runs agents over small baked scenes and checks how they walk, arrive, avoid each other and
 * recover from being moved or disabled. A test lays out ground and walls, bakes them into a
 * navmesh, then adds agents and gives them destinations. StepUntil advances frames until its
 * condition holds or its time limit runs out, so a condition that returns false just lets time
 * pass. Most tests judge the agent's position, with tolerances because the mesh and the steering
 * are approximate.
 */
#include <algorithm>

#include "engine/navigation/NavigationFixture.h"

// Counts the arrivals a scene-file listener reports.
class ArrivalCounter : public Component {
 public:
  int arrivals = 0;
  void Arrived() { ++arrivals; }
  // Exposes the method under a name, so that a listener stored as text can find it.
  static void Reflect(TypeBuilder<ArrivalCounter>& t) { t.Operation("Arrived", &ArrivalCounter::Arrived); }
};

namespace {

class NavMeshAgentTest : public NavigationTest {};

TEST_F(NavMeshAgentTest, WalksRoundAnObstacleToTheGoal) {
  Ground({0, 0, 0}, {20, 1, 20});
  // The wall covers x from -6 to 6 and z from -0.5 to 0.5, straight across the line from start to
  // goal. The way round therefore has to pass beyond 6 on either side, which the widest value
  // below records.
  Wall({0, 1, 0}, {12, 2, 1});
  Bake();
  NavMeshAgent* agent = Agent("Walker", {0, 0, -5});
  const glm::vec3 goal(0, 0, 5);
  agent->SetDestination(goal);

  float widest = 0.0f;
  bool touchedWall = false;
  bool reached = StepUntil(
      [&] {
        const glm::vec3 p = agent->transform().Position();
        widest = std::max(widest, std::abs(p.x));
        // Tests the agent's centre against the wall's footprint in each frame, since the end
        // position alone would not show a walk through the wall.
        touchedWall = touchedWall || (std::abs(p.x) < 6.0f && std::abs(p.z) < 0.5f);
        return FlatDistance(p, goal) < 0.3f;
      },
      15.0f);

  EXPECT_TRUE(reached);
  EXPECT_FALSE(touchedWall);
  EXPECT_GT(widest, 6.0f);
  // Arriving doesn't drop the path: it remains, with next to nothing left to walk.
  EXPECT_TRUE(agent->hasPath());
  EXPECT_LT(agent->remainingDistance(), 0.3f);
}

TEST_F(NavMeshAgentTest, OffMeshDestinationLeadsToTheNearestReachablePoint) {
  struct Case {
    const char* name;
    glm::vec3 destination;
  };
  // Beyond the yard's edge, and on an island the yard does not connect to.
  for (const Case& c : {Case{"beyond the edge", {30, 0, 0}}, Case{"on an island", {17, 0, 0}}}) {
    SCOPED_TRACE(c.name);
    SceneManager::CreateScene("yard");
    Ground({0, 0, 0}, {20, 1, 20});
    // The yard ends at x = 10 and the island begins at x = 14, which leaves a 4 m gap.
    Ground({17, 0, 0}, {6, 1, 6});
    Bake();
    NavMeshAgent* agent = Agent("Walker", {-5, 0, 0});
    agent->SetDestination(c.destination);

    StepUntil(
        [&] { return agent->hasPath() && glm::length(agent->velocity()) < 0.05f && agent->remainingDistance() < 0.1f; },
        15.0f);

    const glm::vec3 p = agent->transform().Position();
    // Both destinations lie east of the yard, so the walk ends by its east edge. The mesh stops
    // short of the edge at x = 10, hence about 9.5.
    EXPECT_NEAR(p.x, 9.5f, 0.35f);
    EXPECT_NEAR(p.z, 0.0f, 0.35f);
  }
}

TEST_F(NavMeshAgentTest, ArrivalFiresOncePerDestination) {
  TypeRegistry::Get().Register<ArrivalCounter>();
  Ground({0, 0, 0}, {20, 1, 20});
  Bake();
  NavMeshAgent* agent = Agent("Walker", {-5, 0, 0});
  auto* counter = agent->entity().Add<ArrivalCounter>();
  // This listener names its target by entity, component and operation, the way a scene file does,
  // while the one below is a plain callback. Both must hear the same arrivals.
  agent->onArrived.listeners.push_back({&agent->entity(), "ArrivalCounter", "Arrived", {}, false});
  std::vector<glm::vec3> arrivedAt;
  agent->onArrived.AddListener([&] { arrivedAt.push_back(agent->transform().Position()); });

  agent->SetDestination({5, 0, 0});
  StepUntil([&] { return counter->arrivals > 0; }, 10.0f);
  StepUntil([] { return false; }, 1.0f);  // standing there, and asked again for the same spot
  // The new spot is 5 cm from the old one and the agent is already there, so it counts as the same
  // destination and brings no second arrival.
  agent->SetDestination({5.05f, 0, 0});
  StepUntil([] { return false; }, 0.5f);
  EXPECT_EQ(counter->arrivals, 1);
  ASSERT_EQ(arrivedAt.size(), 1u);
  EXPECT_LT(FlatDistance(arrivedAt[0], {5, 0, 0}), 0.15f);

  agent->SetDestination({5, 0, 6});
  StepUntil([] { return false; }, 0.5f);
  // The agent has walked for half a second. Dropping the path also drops its pending arrival, so
  // the 4 seconds that follow leave the count at 1.
  agent->ResetPath();  // given up on before arriving
  StepUntil([] { return false; }, 4.0f);
  EXPECT_EQ(counter->arrivals, 1);

  // With a stopping distance the arrival is reported where the agent halts, about 2 m before the
  // goal, and not at the goal itself.
  agent->stoppingDistance = 2.0f;
  agent->SetDestination({-5, 0, 0});
  EXPECT_TRUE(StepUntil([&] { return counter->arrivals == 2; }, 10.0f));
  EXPECT_NEAR(FlatDistance(agent->transform().Position(), {-5, 0, 0}), 2.0f, 0.4f);
  EXPECT_EQ(arrivedAt.size(), 2u);
}

// Neighbours keep apart on the way, yet goals closer together than the distance
// at which they start keeping apart are still reached, with or without a
// stopping distance.
TEST_F(NavMeshAgentTest, NeighboursReachGoalsCloseTogether) {
  for (float stoppingDistance : {0.0f, 1.0f}) {
    SCOPED_TRACE(stoppingDistance);
    SceneManager::CreateScene("yard");
    Ground({0, 0, 0}, {20, 1, 20});
    Bake();
    int arrivals = 0;
    // The two start 4 m apart, at z = -2 and 2, and their goals are 2 m apart, so they draw closer
    // as they walk. Both must report an arrival; if they held each other off, the count would stay
    // below 2.
    for (float z : {-1.0f, 1.0f}) {
      NavMeshAgent* agent = Agent("Walker", {-5, 0, z * 2.0f});
      agent->stoppingDistance = stoppingDistance;
      agent->onArrived.AddListener([&] { ++arrivals; });
      agent->SetDestination({3, 0, z});
    }
    EXPECT_TRUE(StepUntil([&] { return arrivals == 2; }, 10.0f));
  }
}

// A listener may disable its own agent and another one arriving in the same frame.
TEST_F(NavMeshAgentTest, AnArrivalListenerMayDisableAgents) {
  // Both agents have the same 3 m to walk on parallel lines, so they are due to arrive together.
  // Whichever listener runs first switches both entities off, and the other must then stay silent:
  // heard ends at 1, not 2.
  Ground({0, 0, 0}, {20, 1, 20});
  Bake();
  NavMeshAgent* a = Agent("A", {-5, 0, 2});
  NavMeshAgent* b = Agent("B", {-5, 0, -2});
  int heard = 0;
  for (NavMeshAgent* agent : {a, b}) {
    agent->onArrived.AddListener([&] {
      ++heard;
      a->entity().SetActive(false);
      b->entity().SetActive(false);
    });
    agent->SetDestination(agent->transform().Position() + glm::vec3(3, 0, 0));
  }
  EXPECT_TRUE(StepUntil([&] { return heard > 0; }, 10.0f));
  StepUntil([] { return false; }, 0.5f);
  EXPECT_EQ(heard, 1);
}

// The agents start on one line and swap places, so they meet head-on unless they steer aside. The
// closest distance is sampled in each frame, and the 0.9 allows them to come a tenth nearer than
// their two radii.
TEST_F(NavMeshAgentTest, TwoAgentsPassEachOtherWithoutOverlapping) {
  Ground({0, 0, 0}, {20, 1, 20});
  Bake();
  NavMeshAgent* a = Agent("A", {-6, 0, 0});
  NavMeshAgent* b = Agent("B", {6, 0, 0});
  const glm::vec3 goalA(6, 0, 0), goalB(-6, 0, 0);

  float closest = 100.0f;
  bool bothArrived = StepUntil(
      [&] {
        // Setting the same goal again in each frame is allowed and must not keep the agents from
        // getting there.
        a->SetDestination(goalA);
        b->SetDestination(goalB);
        closest = std::min(closest, FlatDistance(a->transform().Position(), b->transform().Position()));
        return FlatDistance(a->transform().Position(), goalA) < 0.3f &&
               FlatDistance(b->transform().Position(), goalB) < 0.3f;
      },
      20.0f);

  EXPECT_TRUE(bothArrived);
  EXPECT_GE(closest, (a->radius + b->radius) * 0.9f);
}

TEST_F(NavMeshAgentTest, ReplansOnlyWhenTheDestinationReallyMoves) {
  Ground({0, 0, 0}, {40, 1, 40});
  Bake();
  NavMeshAgent* agent = Agent("Chaser", {-15, 0, 0});
  // The counter belongs to the navigation system and not to the agent, so the test compares
  // differences from this starting value.
  const int64_t before = navigation().pathRequestCount();

  glm::vec3 target(15, 0, 0);
  for (int frame = 0; frame < 100; ++frame) {
    agent->SetDestination(target);
    engine.Step(0.02f, false);
  }
  EXPECT_EQ(navigation().pathRequestCount() - before, 1);

  // A target drifting 5 cm a frame: re-plans come every few metres while far,
  // more often as the agent closes in, never every frame.
  for (int frame = 0; frame < 100; ++frame) {
    target.z += 0.05f;
    agent->SetDestination(target);
    engine.Step(0.02f, false);
  }
  // Takes off the single request of the first loop. The target has moved 100 * 0.05 = 5 m by now,
  // and 100 calls may have caused between 1 and 10 new plans.
  const int64_t replans = navigation().pathRequestCount() - before - 1;
  EXPECT_GE(replans, 1);
  EXPECT_LE(replans, 10);
}

TEST_F(NavMeshAgentTest, StopsAtStoppingDistanceAndWhenStopped) {
  Ground({0, 0, 0}, {30, 1, 30});
  Bake();
  NavMeshAgent* agent = Agent("Zombie", {-10, 0, 0});
  agent->stoppingDistance = 2.0f;
  agent->SetDestination({10, 0, 0});
  StepUntil([&] { return false; }, 10.0f);
  // The goal at x = 10 less the stopping distance of 2 puts the agent at about 8.
  EXPECT_NEAR(agent->transform().Position().x, 8.0f, 0.5f);
  EXPECT_LT(glm::length(agent->velocity()), 0.05f);

  agent->SetDestination({-10, 0, 0});
  engine.Step(0.02f, false);
  engine.Step(0.02f, false);
  agent->isStopped = true;
  // The agent may need a moment to slow down, so its position is taken after 2 seconds and
  // compared a second later. Stopping holds the agent but keeps its path.
  StepUntil([&] { return false; }, 2.0f);
  const float heldAt = agent->transform().Position().x;
  StepUntil([&] { return false; }, 1.0f);
  EXPECT_NEAR(agent->transform().Position().x, heldAt, 0.01f);
  EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavMeshAgentTest, TurnsTowardItsMotionAtAngularSpeed) {
  Ground({0, 0, 0}, {30, 1, 30});
  Bake();
  NavMeshAgent* agent = Agent("Walker", {0, 0, 0});
  // At 90 degrees a second the quarter turn takes about a second, while the high acceleration
  // brings the agent up to speed almost at once. It is thus moving well before it faces its way,
  // and an instant turn would fail the check for under 60 degrees.
  agent->angularSpeed = 90.0f;
  agent->acceleration = 100.0f;
  agent->SetDestination({10, 0, 0});  // +X: a quarter turn right from facing -Z

  StepUntil([&] { return glm::length(agent->velocity()) > 1.0f; }, 1.0f);
  // A right turn is a negative yaw here, hence the absolute value.
  const float early = std::abs(agent->transform().EulerAngles().y);
  EXPECT_LT(early, 60.0f);
  StepUntil([&] { return false; }, 1.5f);
  const glm::vec3 forward = agent->transform().Forward();
  EXPECT_NEAR(forward.x, 1.0f, 0.02f);
}

// Placement drops the agent to the mesh: heights of 0.5 and 1 both end near 0. A move by hand
// during a walk keeps the destination, and the agent goes on from its new place. A warp to a point
// far from the mesh returns false and leaves the agent on the mesh.
TEST_F(NavMeshAgentTest, WarpAndHandMovesPlaceTheAgentOnTheMesh) {
  Ground({0, 0, 0}, {20, 1, 20});
  Bake();
  NavMeshAgent* agent = Agent("Walker", {0, 0.5f, 0});
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(agent->transform().Position().y, 0.0f, 0.2f);

  EXPECT_TRUE(agent->Warp({5, 1, 5}));
  EXPECT_NEAR(FlatDistance(agent->transform().Position(), {5, 0, 5}), 0.0f, 0.05f);

  agent->SetDestination({-5, 0, -5});
  engine.Step(0.02f, false);
  agent->transform().SetPosition({5, 0, -5});
  StepUntil([&] { return FlatDistance(agent->transform().Position(), {-5, 0, -5}) < 0.3f; }, 10.0f);
  EXPECT_LT(FlatDistance(agent->transform().Position(), {-5, 0, -5}), 0.3f);
  EXPECT_FALSE(agent->Warp({100, 0, 100}));
  EXPECT_TRUE(agent->isOnNavMesh());

  // Made away from the mesh, then placed on it by code: it joins there.
  NavMeshAgent* late = Agent("Late", {50, 0, 50});
  EXPECT_FALSE(late->isOnNavMesh());
  late->transform().SetPosition({2, 0, 2});
  // Joining takes a frame: setting the position is followed by a Step before the agent is expected
  // on the mesh.
  engine.Step(0.02f, false);
  EXPECT_TRUE(late->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, DisabledAgentLeavesTheCrowdAndResumesItsDestination) {
  Ground({0, 0, 0}, {20, 1, 20});
  Bake();
  NavMeshAgent* agent = Agent("Walker", {-5, 0, 0});
  agent->SetDestination({5, 0, 0});
  StepUntil([&] { return false; }, 0.5f);
  agent->SetEnabled(false);
  const glm::vec3 heldAt = agent->transform().Position();
  StepUntil([&] { return false; }, 0.5f);
  // Compared exactly: a disabled agent must not drift at all, and it no longer counts in the
  // crowd.
  EXPECT_EQ(agent->transform().Position(), heldAt);
  EXPECT_EQ(navigation().agentCount(), 0);

  agent->SetEnabled(true);
  // No destination is set again after enabling; the agent has kept the old one.
  EXPECT_TRUE(StepUntil([&] { return FlatDistance(agent->transform().Position(), {5, 0, 0}) < 0.3f; }, 10.0f));
}

TEST_F(NavMeshAgentTest, CrowdGrowsPastItsFirstCapacity) {
  Ground({0, 0, 0}, {60, 1, 60});
  Bake();
  std::vector<NavMeshAgent*> agents;
  // Lays out 10 rows of 15 agents, 3 m apart, so none start on top of each other. The last, i =
  // 149, stands at x = -25 + 14 * 3 = 17 and z = -25 + 9 * 3 = 2, well within the ground's 30 m
  // half width.
  for (int i = 0; i < 150; ++i) {
    agents.push_back(
        Agent("Agent", {-25.0f + static_cast<float>(i % 15) * 3.0f, 0, -25.0f + static_cast<float>(i / 15) * 3.0f}));
    agents.back()->SetDestination({0, 0, 20});
  }
  StepUntil([&] { return false; }, 1.0f);
  // Agents added before the crowd grew must keep their place and path as well as those added
  // after, so the whole list is checked.
  for (NavMeshAgent* agent : agents) EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(std::all_of(agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->hasPath(); }));
}

}  // namespace
