/*
 * Checks the static navmesh queries without agents: finding the nearest point within a range, and
 * planning a path that is complete, partial or not possible. The result objects are reused from
 * call to call, so a failed query must also clear what the one before left behind.
 */
#include <algorithm>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationFixture.h"

namespace {

class NavMeshQueryTest : public NavigationTest {
 protected:
  // A 20 m yard split by a wall with gaps at both ends, and an island east of it.
  void Yard() {
    Ground({0, 0, 0}, {20, 1, 20});
    Wall({0, 1, 0}, {12, 2, 1});
    Ground({17, 0, 0}, {6, 1, 6});
    Bake();
  }
};

TEST_F(NavMeshQueryTest, SamplePositionFindsTheNearestPointWithinRange) {
  NavMeshHit hit;
  // Asked before the yard is baked: without a mesh the query reports a miss.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 5}, hit, 1.0f)) << "no navmesh yet";
  Yard();
  struct Case {
    const char* name;
    glm::vec3 point;
    float range;
    bool found;
    glm::vec3 expected;
  };
  // The mesh ends near x = 9.4, so the point at 10.6 is about 1.2 m away and within its range of
  // 2. A point 3 m up is beyond a range of 1, and the wall's middle is at least 0.5 m from open
  // ground, beyond 0.2.
  for (const Case& c :
       {Case{"above the ground", {3, 0.5f, 5}, 1.0f, true, {3, 0, 5}},
        Case{"beside the yard's edge", {10.6f, 0, 5}, 2.0f, true, {9.4f, 0, 5}},
        Case{"too far above", {3, 3, 5}, 1.0f, false, {}}, Case{"inside the wall", {0, 0, 0}, 0.2f, false, {}}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.range), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.3f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.2f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.3f);
    // The distance runs from the asked point to the found one, height included.
    EXPECT_NEAR(hit.distance, glm::distance(c.point, hit.position), 1e-4f);
  }
}

TEST_F(NavMeshQueryTest, CalculatePathGoesRoundTheWallOrEndsShortOrFails) {
  Yard();
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  // A straight path would have two corners, so a third shows at least one bend between start and
  // goal.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(glm::distance(path.corners.front(), glm::vec3(0, 0, -5)), 0.0f, 0.2f);
  EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(0, 0, 5)), 0.0f, 0.2f);
  // Compares by distance from the middle, so a path round either end of the wall passes.
  const float widest = std::max_element(path.corners.begin(), path.corners.end(), [](auto& a, auto& b) {
                         return std::abs(a.x) < std::abs(b.x);
                       })->x;
  EXPECT_GT(std::abs(widest), 6.0f) << "round an end of the wall";

  // The island is not connected: the path ends at the yard's edge nearest it.
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 5}, {17, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
  EXPECT_NEAR(path.corners.back().x, 9.5f, 0.4f);

  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 40}, {0, 0, 5}, path)) << "start far off the navmesh";
  EXPECT_EQ(path.status, NavMeshPathStatus::None);
  // The path still held the partial route, so a failure has to empty it.
  EXPECT_TRUE(path.corners.empty());
}

}  // namespace
