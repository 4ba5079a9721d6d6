// The program runs from any working directory: from the build tree, and from the tree
// `cmake --install` makes, without being told where its content is.
#include "e2e/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST_F(Program, BuildTreeProgramRunsFromAnotherFolder) {
  // The cd happens in the command's own shell, so the test process keeps its working directory.
  // `env -u DR_ASSETS` drops any inherited setting that would otherwise tell the program where its
  // content is.
  ProgramRun r = RunCommand("cd '" + dir.string() + "' && env -u DR_ASSETS '" + DR_PROGRAM + "' " + DataDir() +
                            " --headless --frames 2 --scene gallery");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("in scene \"gallery\""), std::string::npos) << r.output;
}

TEST_F(Program, InstalledTreeRunsHeadlessFromAnotherFolder) {
  const fs::path prefix = dir / "prefix";
  ProgramRun install =
      RunCommand(std::string("'") + DR_CMAKE + "' --install '" + DR_BUILD_DIR + "' --prefix '" + prefix.string() + "'");
  // Fatal, because everything below needs the installed tree.
  ASSERT_EQ(install.exitCode, 0) << install.output;
  // Checked before any run, so an install without content is reported here and not as a program
  // that failed to start.
  ASSERT_TRUE(fs::exists(prefix / "share" / "duskridge" / "assets" / "build.json"));
  const fs::path installed = prefix / "bin" / "duskridge";
  // A command prefix shared by both runs below; each appends its own arguments.
  const std::string run = "cd '" + dir.string() + "' && env -u DR_ASSETS '" + installed.string() + "' " + DataDir();

  ProgramRun play = RunCommand(run + " --headless --frames 2 --scene sandbox");
  EXPECT_EQ(play.exitCode, 0) << play.output;
  EXPECT_NE(play.output.find("ran 2 frames headless in scene \"sandbox\""), std::string::npos) << play.output;
  ProgramRun validate = RunCommand(run + " --validate-content");
  EXPECT_EQ(validate.exitCode, 0) << validate.output;
}

}  // namespace
