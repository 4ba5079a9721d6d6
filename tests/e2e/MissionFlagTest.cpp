// `--mission MAP:LEVEL` chooses a campaign level in the player record and opens its mission
// scene; a map or level the catalogue does not have stops the program before anything opens.
#include "e2e/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST_F(Program, MissionWritesTheCampaignChoiceAndOpensItsMapsScene) {
  ProgramRun run = Duskridge(DataDir() + " --headless --frames 2 --mission 1:2");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("in scene \"map1\""), std::string::npos) << run.output;
  ProgramRun show = Duskridge(DataDir() + " save show");
  for (const char* field : {"selectedMap = 1\n", "selectedLevel = 2\n", "isCompainMissionSelected = true\n",
                            "isTrailMissionSelected = false\n"}) {
    EXPECT_NE(show.output.find(field), std::string::npos) << field << "\n" << show.output;
  }
}

TEST_F(Program, MissionOutsideTheCatalogueExitsWithTwoAndOpensNothing) {
  for (const char* args : {"--mission 3:0", "--mission 0:6", "--mission 0:99999999999"}) {
    ProgramRun run = Duskridge(DataDir() + " --headless " + args);
    EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
    EXPECT_NE(run.output.find("--mission"), std::string::npos) << args << "\n" << run.output;
    EXPECT_FALSE(fs::exists(dir / "data")) << args;
  }
}

}  // namespace
