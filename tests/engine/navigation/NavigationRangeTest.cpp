/*
 * Checks that out-of-range navigation values are stopped at two levels. Scene validation has to
 * report one problem naming the file and the JSON path of the bad value, and the baker has to
 * refuse bad input handed to it directly, bypassing scene files.
 */
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/SceneFile.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavigationFixture.h"
#include "support/OneComponentScene.h"

namespace {

class NavigationRangeTest : public NavigationTest {};

// Settings that hang Detour for minutes or ask Recast for hundreds of gigabytes.
TEST_F(NavigationRangeTest, OutOfRangeSettingsAreRefusedWithFileAndPath) {
  const OneComponentScene scene("dr-nav-range", NavigationFixtures());
  struct Case {
    const char* component;
    const char* refusedAt;
  };
  // Each component holds one bad value and is the first on its entity, hence index 0 in the path.
  // For vectors the path goes on to the element: a bad x in a size ends in /0, a bad y in a center
  // in /1.
  for (const Case& c : {Case{R"({"type": "NavMeshSettings", "agentRadius": 1e9})", "/components/0/agentRadius"},
                        Case{R"({"type": "NavMeshSettings", "cellSize": 1e-4})", "/components/0/cellSize"},
                        Case{R"({"type": "NavMeshSettings", "cellHeight": 0})", "/components/0/cellHeight"},
                        Case{R"({"type": "NavMeshSettings", "agentSlope": 90})", "/components/0/agentSlope"},
                        Case{R"({"type": "NavMeshSurface", "size": [1e6, 1, 10]})", "/components/0/size/0"},
                        Case{R"({"type": "NavMeshSurface", "heightColumns": -3})", "/components/0/heightColumns"},
                        Case{R"({"type": "NavMeshObstacle", "center": [0, "Infinity", 0]})", "/components/0/center/1"},
                        Case{R"({"type": "NavMeshAgent", "speed": -2})", "/components/0/speed"},
                        Case{R"({"type": "NavMeshAgent", "radius": 1e9})", "/components/0/radius"}}) {
    const auto problems = scene.Validate(c.component);
    ASSERT_EQ(problems.size(), 1u) << c.component;
    EXPECT_NE(problems[0].find(std::string("scenes/bad.json: /entities/0") + c.refusedAt + ": expected a value from"),
              std::string::npos)
        << problems[0];
  }
}

TEST_F(NavigationRangeTest, TheBakerRefusesSettingsAndGridsOutOfRange) {
  LogCapture log;
  NavMeshBakeInput input;
  // One triangle covering half of a 400 m square, wound so that its normal points up.
  input.vertices = {0, 0, 0, 400, 0, 0, 0, 0, 400};
  input.triangles = {0, 2, 1};
  // 400 / 0.25 gives 1600 cells a side, which is accepted.
  input.settings.cellSize = 0.25f;
  EXPECT_EQ(BakeGridProblem(input), "");
  // 400 / 0.05 gives 8000 cells a side: the grid is refused because of the ground's extent
  // together with the cell size.
  input.settings.cellSize = 0.05f;
  EXPECT_NE(BakeGridProblem(input).find("8000 x 8000 cells"), std::string::npos) << BakeGridProblem(input);
  EXPECT_EQ(BakeNavMesh(input), nullptr);
  // Back to the accepted cell size, so the radius alone causes the next refusal.
  input.settings.cellSize = 0.25f;
  input.settings.agentRadius = 1e9f;
  EXPECT_EQ(BakeNavMesh(input), nullptr);
  EXPECT_TRUE(Logged(log, "expected agent and cell sizes in their ranges"));
}

}  // namespace
