#include "kits/camera_path/CameraPath.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraPathTest : public ::testing::Test {
 protected:
  CameraPathTest() {
    view = CreateEntity("Cinematic camera")->Add<Camera>();
    path = CreateEntity("Path")->Add<CameraPath>();
    path->camera = view;
    path->travelTime = 1.0f;
  }
  // Waypoints every 10 units along +X, each turned a further 90 degrees about Y.
  Entity* ChildWaypoints(int count) {
    Entity* root = CreateEntity("Waypoints");
    for (int i = 0; i < count; ++i) {
      Entity* point = CreateEntity("Point" + std::to_string(i), root);
      point->transform().SetPosition({10.0f * i, 2.0f, 0.0f});
      point->transform().SetEulerAngles({0.0f, 90.0f * i, 0.0f});
    }
    return root;
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) engine.Step(0.02f, false);
  }
  glm::vec3 CameraAt() const { return view->transform().Position(); }

  Engine engine;
  Camera* view;
  CameraPath* path;
};

TEST_F(CameraPathTest, FliesThroughChildWaypointsOnGameTimeAndFinishesOnTheLast) {
  path->waypointRoot = ChildWaypoints(5);
  int finishedCalls = 0;
  path->onFinished.AddListener([&] { ++finishedCalls; });
  engine.Step(0.02f, false);  // Start plays the path
  EXPECT_EQ(path->waypointCount(), 5);
  EXPECT_FALSE(path->stopped());

  Run(0.48f);  // half way to the second waypoint: the curve through evenly spaced points is the straight line
  EXPECT_EQ(path->currentWaypoint(), 0);
  ExpectNear(CameraAt(), {5.0f, 2.0f, 0.0f});
  EXPECT_NEAR(glm::degrees(glm::angle(view->transform().Rotation())), 45.0f, 0.5f);

  Run(0.52f);
  EXPECT_EQ(path->currentWaypoint(), 1);
  ExpectNear(CameraAt(), {10.2f, 2.0f, 0.0f}, 0.05f);
  const glm::quat before = view->transform().Rotation();
  engine.Step(0.02f, false);  // just past a waypoint the view turns on at 90 degrees a second, not from rest
  EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(before) * view->transform().Rotation())), 1.8f, 0.2f);
  EXPECT_FALSE(path->finished());

  Run(2.98f);
  EXPECT_EQ(path->currentWaypoint() + 1, path->waypointCount());
  EXPECT_TRUE(path->finished());
  EXPECT_TRUE(path->stopped());
  EXPECT_EQ(finishedCalls, 1);
  ExpectNear(CameraAt(), {40.0f, 2.0f, 0.0f});
  Run(1.0f);
  EXPECT_EQ(finishedCalls, 1);
}

TEST_F(CameraPathTest, StopHoldsThePlaceAndOwnTravelTimesAndLoopsApply) {
  path->waypoints = {
      {{0, 0, 0}, {1, 0, 0, 0}, 0.0f}, {{10, 0, 0}, {1, 0, 0, 0}, 4.0f}, {{10, 0, 10}, {1, 0, 0, 0}, 0.0f}};
  path->loop = true;
  engine.Step(0.02f, false);
  Run(1.98f);  // half of the 4 s leg
  path->Stop();
  const glm::vec3 held = CameraAt();
  EXPECT_NEAR(held.x, 5.0f, 1.0f);  // about half way; the loop's last waypoint bends the curve a little
  Run(1.0f);
  ExpectNear(CameraAt(), held);
  EXPECT_TRUE(path->stopped());
  EXPECT_FALSE(path->finished());

  path->Play();
  Run(2.0f + 1.0f + 1.0f + 0.1f);  // the rest of that leg, the next two, and on from the first waypoint
  EXPECT_EQ(path->currentWaypoint(), 0);
  ExpectNear(CameraAt(), {0, 0, 0}, 0.5f);
  EXPECT_FALSE(path->finished());
}

TEST_F(CameraPathTest, APathWithoutWaypointsReportsItsEndAndSaysSo) {
  LogCapture log;
  engine.Step(0.02f, false);
  EXPECT_EQ(path->waypointCount(), 0);
  EXPECT_EQ(path->currentWaypoint() + 1, path->waypointCount());
  EXPECT_FALSE(log.Lines().empty());
  Run(0.1f);
}

}  // namespace
