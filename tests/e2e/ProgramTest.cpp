// Runs the real `duskridge` program the way a player or a tool would.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "e2e/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

TEST_F(Program, HelpNamesTheCommands) {
  ProgramRun r = Duskridge("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* flag : {"--headless", "--validate-content", "save export", "--screenshot", "--data-dir"}) {
    EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
  }
  // A bad command line exits with 2, apart from the 1 that the tests below expect when a command
  // is understood but fails.
  EXPECT_EQ(Duskridge("--no-such-flag").exitCode, 2);
}

TEST_F(Program, AFreshDataFolderShowsAndExportsTheDefaultRecord) {
  // The fixture creates only the parent folder, so the data folder does not exist yet and the
  // values shown are defaults.
  ProgramRun show = Duskridge(DataDir() + " save show");
  ASSERT_EQ(show.exitCode, 0) << show.output;
  for (const char* line : {"radarCells = 3", "spankyBars = 3", "currentRank = 1", "unlockedMap = 1",
                           "sensitivityMultiplyer = 0.06", "IsSoundOn = true", "gameLoadTime = 0"}) {
    EXPECT_NE(show.output.find(line), std::string::npos) << line << "\n" << show.output;
  }
  const fs::path exported = dir / "record.xml";
  ASSERT_EQ(Duskridge(DataDir() + " save export '" + exported.string() + "'").exitCode, 0);
  std::ifstream in(exported);
  std::stringstream text;
  text << in.rdbuf();
  // rfind with position 0 can match only at the very start, so comparing with 0 is a starts-with
  // test.
  EXPECT_EQ(text.str().rfind("<?xml version=\"1.0\" encoding=\"utf-16\"?>", 0), 0u) << text.str();
  EXPECT_NE(text.str().find("  <sensitivityMultiplyer>0.06</sensitivityMultiplyer>"), std::string::npos);
}

TEST_F(Program, ImportKeepsTheOldRecordAndRefusesGarbage) {
  const fs::path exported = dir / "record.xml";
  ASSERT_EQ(Duskridge(DataDir() + " save export '" + exported.string() + "'").exitCode, 0);
  std::ifstream in(exported);
  std::stringstream text;
  text << in.rdbuf();
  std::string edited = text.str();
  // 14 is the length of `<cash>0</cash>` (6 + 1 + 7). Should the export not hold that text, find
  // gives npos and replace throws, which fails the test.
  edited.replace(edited.find("<cash>0</cash>"), 14, "<cash>777</cash>");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the program reads it.
  std::ofstream(dir / "edited.xml") << edited;
  std::ofstream(dir / "garbage.xml") << "<SaveState><cash>";

  // The unclosed XML is tried first, so the backup count at the end covers a refused import as
  // well as an accepted one.
  EXPECT_EQ(Duskridge(DataDir() + " save import '" + (dir / "garbage.xml").string() + "'").exitCode, 1);
  EXPECT_EQ(Duskridge(DataDir() + " save import '" + (dir / "edited.xml").string() + "'").exitCode, 0);
  EXPECT_NE(Duskridge(DataDir() + " save show").output.find("cash = 777"), std::string::npos);
  int backups = 0;
  for (auto& entry : fs::directory_iterator(dir / "data")) {
    // The comparison adds 1 for a name that starts with the prefix and 0 for any other.
    backups += entry.path().filename().string().rfind("save-backup-", 0) == 0;
  }
  EXPECT_EQ(backups, 1);
}

// A folder where the store or its log belongs: the tools refuse with the reason and leave it alone;
// the game plays on, saving nothing, and says so.
TEST_F(Program, AStoreThatCannotBeUsedStopsTheToolsButNotTheGame) {
  // Kept beside the data folder, not in it, so it survives the remove_all at the start of each
  // case.
  std::ofstream(dir / "record.xml") << "<SaveState><cash>5</cash></SaveState>";
  for (const char* inTheWay : {"prefs.db", "prefs.db-wal"}) {
    SCOPED_TRACE(inTheWay);
    fs::remove_all(dir / "data");
    // Shows that the store works in this folder before it is blocked, so the failures below come
    // from the obstacle.
    ASSERT_EQ(Duskridge(DataDir() + " save show").exitCode, 0);
    // remove returns false without throwing when nothing is there, so this holds whether or not
    // the earlier run left a log file behind.
    fs::remove(dir / "data" / inTheWay);
    // A directory cannot be opened as a database file, and unlike permission bits this also holds
    // when the tests run as root.
    fs::create_directories(dir / "data" / inTheWay);

    // One tool that reads the record and one that writes it, since both must refuse.
    for (const std::string& tool : {std::string("save show"), "save import '" + (dir / "record.xml").string() + "'"}) {
      const ProgramRun run = Duskridge(DataDir() + " " + tool);
      EXPECT_EQ(run.exitCode, 1) << tool << "\n" << run.output;
      EXPECT_NE(run.output.find("prefs.db\" could not be opened"), std::string::npos) << run.output;
      EXPECT_EQ(run.output.find("imported"), std::string::npos) << run.output;
    }
    const ProgramRun game = Duskridge(DataDir() + " --headless --frames 2");
    EXPECT_EQ(game.exitCode, 0) << game.output;
    EXPECT_NE(game.output.find("Progress will not be saved this session"), std::string::npos) << game.output;
    // Still a directory after two tools and a game run, so none of them deleted or replaced it.
    EXPECT_TRUE(fs::is_directory(dir / "data" / inTheWay));
  }
}

TEST_F(Program, ShowOfAStoreThatWasMovedAsideExitsNonZero) {
  fs::create_directories(dir / "data");
  // The text lacks the header that begins an SQLite database, so the file cannot be read as one.
  std::ofstream(dir / "data" / "prefs.db") << "not a database at all, but long enough to be looked at";
  const ProgramRun show = Duskridge(DataDir() + " save show");
  // The run exits with 1 even though it prints a default record, so a script can tell that the
  // stored one was not read. The second run finds the replacement store and exits with 0.
  EXPECT_EQ(show.exitCode, 1) << show.output;
  EXPECT_NE(show.output.find("prefs.db.damaged-"), std::string::npos) << show.output;
  EXPECT_NE(show.output.find("cash = 0"), std::string::npos) << show.output;
  EXPECT_EQ(Duskridge(DataDir() + " save show").exitCode, 0) << "the fresh store shows what it stores";
}

TEST_F(Program, ValidateContentPassesTheShippedContentAndNamesABrokenCopy) {
  ProgramRun ok = Duskridge("--validate-content");
  EXPECT_EQ(ok.exitCode, 0) << ok.output;

  const fs::path assets = dir / "assets";
  // The edit is made in a copy, which leaves the shipped content untouched for other tests.
  fs::copy(fs::path(DR_ASSETS_DIR), assets, fs::copy_options::recursive);
  const fs::path weapons = assets / "catalogues" / "primary_weapons.json";
  std::ifstream in(weapons);
  std::stringstream text;
  text << in.rdbuf();
  std::string broken = text.str();
  // find returns the first occurrence, which is why the error expected below names weapon 0.
  const size_t at = broken.find("\"currentZoom\"");
  ASSERT_NE(at, std::string::npos);
  broken.replace(at, std::string("\"currentZoom\"").size(), "\"currentZoomm\"");
  std::ofstream(weapons) << broken;

  // Set in front of the command, the variable applies to this one run only.
  ProgramRun bad = Duskridge("--validate-content", "DR_ASSETS='" + assets.string() + "'");
  EXPECT_EQ(bad.exitCode, 1) << bad.output;
  EXPECT_NE(bad.output.find("catalogues/primary_weapons.json: /weapons/0/currentZoomm"), std::string::npos)
      << bad.output;
}

// The sandbox's demo types exist only in the program, so its scene is checked here.
TEST_F(Program, ValidateContentRefusesNavigationTheBakerCannotTake) {
  const fs::path assets = dir / "assets";
  fs::copy(fs::path(DR_ASSETS_DIR), assets, fs::copy_options::recursive);
  const fs::path sandbox = assets / "scenes" / "sandbox.json";
  std::ifstream in(sandbox);
  const nlohmann::json shipped = nlohmann::json::parse(in);
  const std::string environment = "DR_ASSETS='" + assets.string() + "'";

  nlohmann::json fineCells = shipped;
  // Entity 2 and component 1 are positions in the shipped scene, and the expected message repeats
  // them. Reordering that scene means changing both places. The value 1e-4 lies below the accepted
  // minimum of 0.05.
  fineCells["entities"][2]["components"][1]["cellSize"] = 1e-4;
  std::ofstream(sandbox, std::ios::trunc) << fineCells.dump();
  ProgramRun cells = Duskridge("--validate-content", environment);
  EXPECT_EQ(cells.exitCode, 1) << cells.output;
  EXPECT_NE(cells.output.find("scenes/sandbox.json: /entities/2/components/1/cellSize: expected a value from 0.05 to "
                              "5, found 1e-04"),
            std::string::npos)
      << cells.output;

  // Starts again from the shipped scene, so the cell size error above cannot hide this one. Here
  // the size is well formed and the refusal comes from the resulting grid: 100000 units reported
  // as 500000 cells a side is 0.2 units a cell. The message therefore points at the whole scene,
  // `/`, and not at one field.
  nlohmann::json vastGround = shipped;
  vastGround["entities"].push_back(
      {{"name", "Plain"}, {"components", {{{"type", "NavMeshSurface"}, {"size", {100000, 1, 100000}}}}}});
  std::ofstream(sandbox, std::ios::trunc) << vastGround.dump();
  ProgramRun grid = Duskridge("--validate-content", environment);
  EXPECT_EQ(grid.exitCode, 1) << grid.output;
  EXPECT_NE(grid.output.find("scenes/sandbox.json: /: the walkable area asks for a grid of 500000 x 500000 cells"),
            std::string::npos)
      << grid.output;
}

TEST_F(Program, BadLayersStopTheGameAndTheCheckWithFileAndPath) {
  const fs::path assets = dir / "assets";
  fs::create_directories(assets);
  std::ofstream(assets / "build.json") << R"({"scenes": []})";
  // Key 8 is acceptable and 32 is not, so the message has to single out `/32`. The game and the
  // content check read the same folder and must both stop on it.
  std::ofstream(assets / "layers.json") << R"({"8": "Player", "32": "Past"})";
  const std::string environment = "DR_ASSETS='" + assets.string() + "'";

  ProgramRun game = Duskridge(DataDir() + " --headless --frames 1", environment);
  EXPECT_EQ(game.exitCode, 1) << game.output;
  EXPECT_NE(game.output.find("cannot start: layers.json: /32: expected a layer number"), std::string::npos)
      << game.output;

  ProgramRun check = Duskridge("--validate-content", environment);
  EXPECT_EQ(check.exitCode, 1) << check.output;
  EXPECT_NE(check.output.find("layers.json: /32"), std::string::npos) << check.output;
}

TEST_F(Program, HeadlessRunsFramesAndStops) {
  ProgramRun r = Duskridge(DataDir() + " --headless --frames 20");
  // With no --scene given, the program picks the scene itself; the frame limit is what ends the
  // run.
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("ran 20 frames headless"), std::string::npos) << r.output;
}

}  // namespace
