// The autoplay player through whole missions of the real program, on fresh records.
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "e2e/OutputLines.h"
#include "e2e/ProgramRun.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// The fields of the one mission line in a run's output; empty when there is none.
std::map<std::string, std::string> MissionLine(const std::string& output) {
  std::map<std::string, std::string> fields;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.starts_with("mission ")) continue;
    EXPECT_TRUE(fields.empty()) << "a second mission line: " << line;
    const size_t reason = line.find(" reason=");
    fields["reason"] = line.substr(reason + 8);
    std::istringstream words(line.substr(8, reason - 8));
    std::string word;
    while (words >> word) fields[word.substr(0, word.find('='))] = word.substr(word.find('=') + 1);
  }
  return fields;
}

// A level's entry in the shipped maps catalogue.
nlohmann::json CatalogueLevel(int map, int level) {
  const std::string assets = std::string(DR_SOURCE_DIR) + "/assets/";
  const auto maps = nlohmann::json::parse(std::ifstream(assets + "catalogues/maps.json"));
  const auto entry = nlohmann::json::parse(std::ifstream(assets + maps["SoMaps"][map].get<std::string>()));
  return entry["mapLevels"][level];
}

class MissionAutoplay : public Program {
 protected:
  ProgramRun Play(const std::string& goal, int map, int level) {
    return Duskridge(DataDir() + " --headless --autoplay " + goal + " --mission " + std::to_string(map) + ":" +
                     std::to_string(level));
  }
  std::string RecordShows(const std::string& field) {
    const std::string show = "\n" + Duskridge(DataDir() + " save show").output;
    const size_t at = show.find("\n" + field + " = ");
    if (at == std::string::npos) return "missing";
    const size_t from = at + field.size() + 4;
    return show.substr(from, show.find('\n', from) - from);
  }
  int LevelReached(int map) {
    auto store = platform::OpenSqlitePreferenceStore(dir / "data" / "prefs.db", nullptr);
    return store ? store->GetInt(std::to_string(map), 0) : -1;
  }
};

TEST_F(MissionAutoplay, LevelZeroOfEveryMapCompletesPaysAndUnlocksTheNext) {
  for (int map = 0; map < 3; ++map) {
    std::filesystem::remove_all(dir / "data");
    const ProgramRun run = Play("win", map, 0);
    auto line = MissionLine(run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(line["map"], std::to_string(map));
    EXPECT_EQ(line["kind"], "campaign");
    EXPECT_EQ(line["result"], "completed") << run.output;
    EXPECT_EQ(line["killed"], line["zombies"]);
    EXPECT_EQ(line["reason"], "-");
    // The level's cash, and each headshot at the rate of the level it unlocks.
    const int headshots = std::stoi(line["headshots"]);
    const int cash =
        CatalogueLevel(map, 0)["cash"].get<int>() + headshots * CatalogueLevel(map, 1)["headshotReward"].get<int>();
    EXPECT_EQ(line["cash"], "+" + std::to_string(cash));
    EXPECT_EQ(line["gold"], "+" + std::to_string(CatalogueLevel(map, 0)["gold"].get<int>()));
    // Back in the menu the player may spend in the store: the record then holds what the
    // store's line reports, and never more than the mission paid.
    const auto visits = LinesOf(run.output, "store");
    const int cashKept = visits.empty() ? std::stoi(line["cash"]) : std::stoi(visits.back().at("cash"));
    const int goldKept = visits.empty() ? std::stoi(line["gold"]) : std::stoi(visits.back().at("gold"));
    EXPECT_LE(cashKept, std::stoi(line["cash"]));
    EXPECT_EQ(RecordShows("cash"), std::to_string(cashKept));
    EXPECT_EQ(RecordShows("golds"), std::to_string(goldKept));
    EXPECT_EQ(LevelReached(map), 1);
  }
}

TEST_F(MissionAutoplay, AHumanDeathFailsTheMissionWithItsReasonAndPaysNothing) {
  struct Case {
    const char* goal;
    const char* reason;
  };
  for (const Case& c : {Case{"shoot-human", "\"You killed human\""}, Case{"idle", "\"Human killed by Animal\""}}) {
    std::filesystem::remove_all(dir / "data");
    const ProgramRun run = Play(c.goal, 0, 0);
    auto line = MissionLine(run.output);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(line["result"], "failed") << c.goal << "\n" << run.output;
    EXPECT_EQ(line["reason"], c.reason) << c.goal;
    EXPECT_EQ(line["cash"], "+0");
    EXPECT_EQ(LevelReached(0), 0) << c.goal;
  }
}

// Drawn as a player sees it: the pictures of every moment of a won mission, the pause panel
// (with its banner arriving) left again so the mission could go on to its end.
TEST_F(MissionAutoplay, ShotsPictureEveryMomentOfAWonMission) {
  const auto shots = dir / "shots";
  // Mesa leaves a little memory behind when a drawn run closes its GL display at exit, in a
  // library already unloaded, which LeakSanitizer cannot name: leak checks stay off for this run.
  const ProgramRun run =
      Duskridge(DataDir() + " --autoplay --mission 0:0 --shots '" + shots.string() + "'",
                "DR_VIDEO_DRIVER=offscreen ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 timeout 300");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(MissionLine(run.output)["result"], "completed") << run.output;
  std::set<std::string> moments;
  for (const auto& file : std::filesystem::directory_iterator(shots)) {
    const std::string name = file.path().stem().string();
    moments.insert(name.substr(name.find('-') + 1));
  }
  for (const char* moment : {"opening", "gameplay", "scoped", "radar", "pause", "bullet-camera", "completed"})
    EXPECT_TRUE(moments.contains(moment)) << moment << "\n" << run.output;
}

}  // namespace
