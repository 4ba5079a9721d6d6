/*
 * Runs ParseCommandLine on argument lists written out in the tests and checks either the filled-in
 * options or the error text. Accepted lists are expected to leave the error empty, and most tests
 * assert that before they read options. Refused lists sit in one table at the end, paired with a
 * piece of the message they must produce. No state is shared between tests, so a new flag needs an
 * accepting case and rows in the refusal table.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// The lists hold arguments alone, with no program name in front: the first element is already a
// flag or the word save. Taking the vector by value lets a test pass a braced list directly.
ParsedCommandLine Parse(std::vector<std::string> args) { return ParseCommandLine(args); }

// One list sets many flags at once, so a flag that swallows its neighbour or stops the scan shows
// up in a later field.
TEST(CommandLineTest, ReadsEveryFlag) {
  // Flags with and without a value are mixed on purpose: --autoplay is followed by --missions, and
  // --stats by --assets, so neither may take the next flag as its value. The size is 720x1280, the
  // reverse of the default, so a swapped or ignored value cannot pass.
  auto p = Parse({"--headless", "--autoplay", "--missions", "3", "--seed", "42", "--scene", "gallery", "--frames", "60",
                  "--screenshot", "out.png", "--data-dir", "/tmp/x", "--fixed-dt", "0.02", "--stats", "--assets",
                  "content", "--render-scale", "0.5", "--size", "720x1280"});
  // ASSERT ends the test here, so the option checks below, including the dereference of seed, do
  // not run on a failed parse.
  ASSERT_EQ(p.error, "");
  const CommandLine& o = p.options;
  EXPECT_TRUE(o.headless && o.autoplay && o.stats);
  EXPECT_EQ(o.missions, 3);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.scene, "gallery");
  EXPECT_EQ(o.frames, 60);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.dataDir, "/tmp/x");
  // 0.02 has no exact binary form, so the comparison allows a few units in the last place instead
  // of demanding equal bits.
  EXPECT_FLOAT_EQ(o.fixedDt, 0.02f);
  EXPECT_EQ(o.assetsDir, "content");
  EXPECT_FLOAT_EQ(o.renderScale, 0.5f);
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  // An empty list is valid input and yields the defaults; only the window size is checked here.
  const CommandLine defaults = Parse({}).options;
  EXPECT_EQ(defaults.width, 1280);
  EXPECT_EQ(defaults.height, 720);
}

// The value reads MAP:LEVEL, so 2:5 gives map 2 and level 5. The two numbers differ so that a swap
// would fail.
TEST(CommandLineTest, MissionNamesAMapAndALevel) {
  auto p = Parse({"--mission", "2:5", "--headless"});
  ASSERT_EQ(p.error, "");
  ASSERT_TRUE(p.options.mission);
  EXPECT_EQ(p.options.mission->map, 2);
  EXPECT_EQ(p.options.mission->level, 5);
  // Without the flag the option stays empty, which keeps "no mission asked for" apart from mission
  // 0:0.
  EXPECT_FALSE(Parse({"--headless"}).options.mission);
}

// The offset is a signed count of whole seconds, and zero when the flag is absent. The refusal
// table holds the other side: 1.5 and 9999999999 are turned down.
TEST(CommandLineTest, ClockOffsetTakesWholeSecondsEitherWay) {
  EXPECT_EQ(Parse({"--clock-offset", "3600"}).options.clockOffsetSeconds, 3600);
  // A value may start with a single dash: -86400 is read as a number, one day back. The --headless
  // after it shows that exactly one argument was consumed. In the refusal table --clock-offset
  // followed by --headless counts as a missing value, so the parser has to tell a negative number
  // from a flag.
  const auto back = Parse({"--clock-offset", "-86400", "--headless"});
  ASSERT_EQ(back.error, "");
  EXPECT_EQ(back.options.clockOffsetSeconds, -86400);
  EXPECT_TRUE(back.options.headless);
  EXPECT_EQ(Parse({"--headless"}).options.clockOffsetSeconds, 0);
}

// The address comes back unchanged, port and path included, and the option is empty when the flag
// is absent. Other schemes and an address with a blank in it are refused in the table below.
TEST(CommandLineTest, PromoUrlTakesAWebAddress) {
  EXPECT_EQ(Parse({"--promo-url", "http://127.0.0.1:9/none"}).options.promoUrl, "http://127.0.0.1:9/none");
  EXPECT_FALSE(Parse({"--headless"}).options.promoUrl);
}

TEST(CommandLineTest, AdsTakeTheNetworksSettingsOrAreTurnedOff) {
  // The settings are kept as the raw string, although the parser also checks them: the table below
  // expects errors for a bad fill, latency or seed and for an unknown key.
  const auto ads = Parse({"--ads", "fill=1,seed=3", "--headless"});
  ASSERT_EQ(ads.error, "");
  EXPECT_EQ(ads.options.ads, "fill=1,seed=3");
  EXPECT_FALSE(ads.options.noAds);
  EXPECT_TRUE(Parse({"--no-ads"}).options.noAds);
}

// The goal is an optional word after --autoplay, so the parser must look ahead. At the end of the
// list or before another flag the goal falls back to Win; a word that is no goal, such as lose, is
// an error in the table below.
TEST(CommandLineTest, AutoplayGoalIsOptional) {
  using Goal = CommandLine::AutoplayGoal;
  // One accepted argument list and the goal it must select.
  struct Case {
    std::vector<std::string> args;
    Goal goal;
  };
  // The second row is the look-ahead case: --headless must not be read as a goal. The first and
  // third rows show that leaving the goal out and writing win mean the same.
  for (const Case& c : std::vector<Case>{{{"--autoplay"}, Goal::Win},
                                         {{"--autoplay", "--headless"}, Goal::Win},
                                         {{"--autoplay", "win"}, Goal::Win},
                                         {{"--autoplay", "shoot-human", "--headless"}, Goal::ShootHuman},
                                         {{"--autoplay", "idle"}, Goal::Idle}}) {
    const auto p = Parse(c.args);
    // The last argument is printed to tell the rows apart, since the assertion's line number is
    // the same for all of them.
    ASSERT_EQ(p.error, "") << c.args.back();
    EXPECT_TRUE(p.options.autoplay);
    EXPECT_EQ(p.options.autoplayGoal, c.goal) << c.args.back();
  }
  // Here the argument after --autoplay is another flag that has its own value. --shots depends on
  // --autoplay and is refused without it, while --tour stands alone and is refused together with
  // --autoplay or --mission.
  EXPECT_EQ(Parse({"--autoplay", "--shots", "pics"}).options.shotsDir, "pics");
  EXPECT_EQ(Parse({"--tour", "pics"}).options.tourDir, "pics");
}

// The save verbs are bare words, while the tools are flags; both end up in the single command
// field.
TEST(CommandLineTest, SaveVerbsAndTools) {
  EXPECT_EQ(Parse({"save", "show"}).options.command, CommandLine::Command::SaveShow);
  // Options may come before the verb: --data-dir takes d, and only then does save begin the
  // command. The word after export becomes the file.
  auto exp = Parse({"--data-dir", "d", "save", "export", "rec.xml"});
  EXPECT_EQ(exp.options.command, CommandLine::Command::SaveExport);
  EXPECT_EQ(exp.options.file, "rec.xml");
  EXPECT_EQ(Parse({"save", "import", "r.xml"}).options.command, CommandLine::Command::SaveImport);
  EXPECT_EQ(Parse({"--validate-content"}).options.command, CommandLine::Command::ValidateContent);
  // The scene to dump is stored in the same scene field that --scene fills, and it stays text even
  // when it looks like a number.
  auto dump = Parse({"--dump-scene", "1"});
  EXPECT_EQ(dump.options.command, CommandLine::Command::DumpScene);
  EXPECT_EQ(dump.options.scene, "1");
  // A screenshot without a frame count implies one frame. ReadsEveryFlag passes --frames 60 along
  // with --screenshot and still gets 60, so the implied count must not replace a given one.
  EXPECT_EQ(Parse({"--screenshot", "a.png"}).options.frames, 1);
}

// Each row must produce an error that contains the given text, so a list that is refused for the
// wrong reason fails too.
TEST(CommandLineTest, RefusesWhatMakesNoSense) {
  struct Case {
    std::vector<std::string> args;
    // A fragment, not the whole message, so wording outside it can change freely. It must not be
    // empty, because an empty string is found in any text.
    const char* namedInError;
  };
  // The rows cover missing values, empty values, bad numbers, ranges and flags that exclude each
  // other. 99999999999 does not fit in 32 bits, while 10001 fits and has to fail on the range. The
  // nan rows matter because NaN compares false with any bound, so a check that only looks for "too
  // small" or "too large" would let it through. The row with a blank before 0.1 demands that the
  // whole text be a number.
  for (const Case& c : std::vector<Case>{{{"--frames"}, "--frames needs a value"},
                                         {{"--frames", "0"}, "--frames"},
                                         {{"--frames", "ten"}, "--frames"},
                                         {{"--missions", "99999999999"}, "--missions"},
                                         {{"--missions", "10001"}, "--missions"},
                                         {{"--seed", "-1"}, "--seed"},
                                         {{"--seed", ""}, "--seed"},
                                         {{"--fixed-dt", "0"}, "--fixed-dt"},
                                         {{"--fixed-dt", "abc"}, "--fixed-dt"},
                                         {{"--fixed-dt", "nan"}, "--fixed-dt"},
                                         {{"--fixed-dt", " 0.1"}, "--fixed-dt"},
                                         {{"--render-scale", "0.2"}, "--render-scale"},
                                         {{"--render-scale", "1.5"}, "--render-scale"},
                                         {{"--render-scale", "nan"}, "--render-scale"},
                                         {{"--clock-offset", "1.5"}, "--clock-offset"},
                                         {{"--clock-offset", "9999999999"}, "--clock-offset"},
                                         {{"--clock-offset", "--headless"}, "--clock-offset needs a value"},
                                         {{"--ads", "fill=1.5"}, "--ads: fill wants a chance from 0 to 1"},
                                         {{"--ads", "latency=-1"}, "--ads: latency"},
                                         {{"--ads", "seed=x"}, "--ads: seed"},
                                         {{"--ads", "colour=red"}, "--ads: unknown ad setting"},
                                         {{"--ads", "fill"}, "--ads: expected key=value"},
                                         {{"--ads", "fill=1", "--no-ads"}, "--ads and --no-ads exclude each other"},
                                         {{"--scene", "../../../etc/passwd"}, "--scene"},
                                         {{"--scene", "/etc/passwd"}, "--scene"},
                                         {{"--scene", ""}, "--scene"},
                                         {{"--scene", "--headless"}, "--scene needs a value"},
                                         {{"--dump-scene", "99999999999"}, "--dump-scene"},
                                         {{"--dump-scene", "scenes/menu.json"}, "--dump-scene"},
                                         {{"--data-dir", ""}, "--data-dir"},
                                         {{"--data-dir", "--headless"}, "--data-dir needs a value"},
                                         {{"--assets", ""}, "--assets"},
                                         {{"--screenshot", ""}, "--screenshot"},
                                         {{"save"}, "save"},
                                         {{"save", "delete"}, "save"},
                                         {{"save", "export"}, "save export"},
                                         {{"save", "import", ""}, "save import"},
                                         {{"--windowed", "--fullscreen"}, "--windowed"},
                                         {{"--mission"}, "--mission needs a value"},
                                         {{"--mission", "1"}, "--mission needs MAP:LEVEL"},
                                         {{"--mission", "1:"}, "--mission needs MAP:LEVEL"},
                                         {{"--mission", "-1:0"}, "--mission needs MAP:LEVEL"},
                                         {{"--mission", "0:1:2"}, "--mission needs MAP:LEVEL"},
                                         {{"--mission", "0:0", "--scene", "menu"}, "--mission and --scene"},
                                         {{"--autoplay", "lose"}, "--autoplay takes win, shoot-human or idle"},
                                         {{"--shots", "pics"}, "--shots needs --autoplay"},
                                         {{"--autoplay", "--shots"}, "--shots needs a value"},
                                         {{"--size", "1280"}, "--size needs WxH"},
                                         {{"--size", "1280x"}, "--size needs WxH"},
                                         {{"--size", "100x720"}, "--size needs WxH"},
                                         {{"--size", "1280x99999"}, "--size needs WxH"},
                                         {{"--size", "-1280x720"}, "--size needs WxH"},
                                         {{"--tour"}, "--tour needs a value"},
                                         {{"--tour", "pics", "--autoplay"}, "--tour walks the menu"},
                                         {{"--tour", "pics", "--mission", "0:0"}, "--tour walks the menu"},
                                         {{"--promo-url", "file:///etc/passwd"}, "--promo-url needs an http"},
                                         {{"--promo-url", "market://details?id=a.b"}, "--promo-url needs an http"},
                                         {{"--promo-url", "http://host/a b"}, "--promo-url needs an http"},
                                         {{"--bogus"}, "--bogus"}}) {
    const std::string error = Parse(c.args).error;
    // An accepted list leaves the error empty, so find returns npos and the row fails. The output
    // then shows the first argument and the message actually received.
    EXPECT_NE(error.find(c.namedInError), std::string::npos) << c.args[0] << ": \"" << error << "\"";
  }
}

}  // namespace
