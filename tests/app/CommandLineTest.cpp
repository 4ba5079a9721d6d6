#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

ParsedCommandLine Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

TEST(CommandLineTest, ReadsEveryFlag) {
  auto p = Parse({"--headless", "--autoplay", "--missions", "3", "--seed", "42", "--scene", "gallery", "--frames",
                  "60", "--screenshot", "out.png", "--data-dir", "/tmp/x", "--fixed-dt", "0.02", "--stats"});
  ASSERT_EQ(p.error, "");
  const CommandLine& o = p.options;
  EXPECT_TRUE(o.headless && o.autoplay && o.stats);
  EXPECT_EQ(o.missions, 3);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.scene, "gallery");
  EXPECT_EQ(o.frames, 60);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_FLOAT_EQ(o.fixedDt, 0.02f);
}

TEST(CommandLineTest, SaveVerbsAndTools) {
  EXPECT_EQ(Parse({"save", "show"}).options.command, CommandLine::Command::SaveShow);
  auto exp = Parse({"--data-dir", "d", "save", "export", "rec.xml"});
  EXPECT_EQ(exp.options.command, CommandLine::Command::SaveExport);
  EXPECT_EQ(exp.options.file, "rec.xml");
  EXPECT_EQ(Parse({"save", "import", "r.xml"}).options.command, CommandLine::Command::SaveImport);
  EXPECT_EQ(Parse({"--validate-content"}).options.command, CommandLine::Command::ValidateContent);
  auto dump = Parse({"--dump-scene", "1"});
  EXPECT_EQ(dump.options.command, CommandLine::Command::DumpScene);
  EXPECT_EQ(dump.options.scene, "1");
  EXPECT_EQ(Parse({"--screenshot", "a.png"}).options.frames, 1);
}

TEST(CommandLineTest, RefusesWhatMakesNoSense) {
  for (auto args : std::vector<std::vector<std::string>>{{"--frames"},
                                                         {"--frames", "0"},
                                                         {"--frames", "ten"},
                                                         {"--seed", "-1"},
                                                         {"--fixed-dt", "0"},
                                                         {"--fixed-dt", "abc"},
                                                         {"save"},
                                                         {"save", "delete"},
                                                         {"save", "export"},
                                                         {"--windowed", "--fullscreen"},
                                                         {"--bogus"}}) {
    EXPECT_NE(Parse(args).error, "") << args[0];
  }
}

}  // namespace
