// Every flag value that makes no sense stops the program with exit code 2 and a message
// naming the flag, before the data folder or anything else is opened.
#include <fstream>

#include "e2e/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST_F(Program, RefusesBadFlagValuesBeforeOpeningAnything) {
  const std::string aFile = (dir / "a-file").string();
  std::ofstream(aFile) << "not a folder";
  struct Case {
    std::string args;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {"--scene ../../../etc/passwd", "--scene needs a build index or a scene name"},
           {"--scene no_such_scene --headless", "--scene no_such_scene: no scene of that name"},
           {"--scene 99 --headless", "--scene 99: no scene has that build index (the build list has 5 scenes"},
           {"--dump-scene 99999999999", "--dump-scene needs a build index or a scene name"},
           {"--dump-scene 99", "--dump-scene 99: no scene has that build index"},
           {"--missions 0", "--missions needs a whole number from 1"},
           {"--fixed-dt 2", "--fixed-dt needs seconds per frame between 0 and 1"},
           {"--assets ''", "--assets needs a path"},
           {"--assets '" + dir.string() + "'", "is not a content folder (it has no build.json)"},
           {"--screenshot '" + (dir / "missing" / "shot.png").string() + "'", "does not exist"},
           {"save export '" + dir.string() + "'", "save export " + dir.string() + ": is a folder"},
       }) {
    ProgramRun r = Duskridge(DataDir() + " " + c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    EXPECT_FALSE(fs::exists(dir / "data")) << c.args;
  }
  // An empty data folder would silently fall back to the player's real one.
  ProgramRun emptyData = Duskridge("--data-dir '' save show");
  EXPECT_EQ(emptyData.exitCode, 2) << emptyData.output;
  ProgramRun fileData = Duskridge("--data-dir '" + aFile + "' save show");
  EXPECT_EQ(fileData.exitCode, 2) << fileData.output;
  EXPECT_NE(fileData.output.find("is a file, not a folder"), std::string::npos) << fileData.output;
}

}  // namespace
